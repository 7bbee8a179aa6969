// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class CAnnouncerAccessible final : public QAccessibleWidget {
  public:
    explicit CAnnouncerAccessible(QWidget* pWidget)
        : QAccessibleWidget(pWidget, QAccessible::Notification) {}
};

QAccessibleInterface* AnnouncerAccessible(const QString& /*strClass*/, QObject* pObject) {
    auto* pAnnouncer = dynamic_cast<CAnnouncer*>(pObject);
    return pAnnouncer ? new CAnnouncerAccessible(pAnnouncer) : nullptr;
}

}  // namespace

CAnnouncer::CAnnouncer(QWidget* pStatusLine) : QWidget(pStatusLine) {
    static const bool s_bAccessible = [] {
        QAccessible::installFactory(AnnouncerAccessible);
        return true;
    }();
    (void)s_bAccessible;
    setObjectName(QStringLiteral("HexsmithAnnouncer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Outside the status line's layout, a point that paints nothing.
    setGeometry(0, 0, 1, 1);
    hide();
}

void CAnnouncer::Say(const QString& strText) {
    m_strSaid = strText;
    // The reader reads the name when the notification shows; hidden first, it shows anew
    // even for a text it already said.
    hide();
    setAccessibleName(strText);
    show();
}
