// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormLocator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "res/Resources.h"

namespace {

// The bounds are inclusive pixel positions. The centres are doubles because a box of even width
// has its middle between two pixels: 10 to 13 gives 11.5.
struct SBox {
    int xMin, yMin, xMax, yMax;
    double CentreX() const { return (xMin + xMax) / 2.0; }
    double CentreY() const { return (yMin + yMax) / 2.0; }
};

// The margins admit the slightly blended pixels at glyph edges: red 90, green 90, blue 200 still
// passes, while white fails on red and green.
bool IsCaptionBlue(unsigned long nPixel) {
    const unsigned long r = (nPixel >> 16) & 0xFF, g = (nPixel >> 8) & 0xFF, b = nPixel & 0xFF;
    return b >= 200 && r <= 90 && g <= 90;
}

struct SDluPoint {
    double x, y;
};

// (0, 0) for an id the form does not have.
SDluPoint DluCentre(int nId) {
    const SDialogTemplate* pForm = FindDialogTemplate(IDD_HEXSMITH_FORM);
    const SControlTemplate* pControl = pForm == nullptr ? nullptr : FindControl(*pForm, nId);
    if (pControl == nullptr) {
        return {};
    }
    return {pControl->x + pControl->cx / 2.0, pControl->y + pControl->cy / 2.0};
}

// Glyph pixels closer than this belong to one caption; buttons stand much further apart.
constexpr int MERGE_PX = 5;

}  // namespace

std::optional<CFormLocator> CFormLocator::Locate(const SPixelImage& image) {
    std::vector<SBox> boxes;
    for (int y = 0; y < image.cy; ++y) {
        for (int x = 0; x < image.cx; ++x) {
            if (!IsCaptionBlue(image.At(x, y))) {
                continue;
            }
            // The pixel joins the first box that contains it once widened by MERGE_PX on each
            // side. The strokes of a glyph thus grow into one box as the scan goes down row by
            // row.
            auto it = std::find_if(boxes.begin(), boxes.end(), [&](const SBox& box) {
                return x >= box.xMin - MERGE_PX && x <= box.xMax + MERGE_PX &&
                       y >= box.yMin - MERGE_PX && y <= box.yMax + MERGE_PX;
            });
            if (it == boxes.end()) {
                boxes.push_back({x, y, x, y});
            } else {
                it->xMin = std::min(it->xMin, x);
                it->xMax = std::max(it->xMax, x);
                it->yMin = std::min(it->yMin, y);
                it->yMax = std::max(it->yMax, y);
            }
        }
    }
    // There are sixteen hexadecimal digits, so fewer boxes mean that the form is not there or not
    // fully drawn.
    if (boxes.size() < 16) {
        return std::nullopt;
    }
    // "0" is the leftmost caption of the bottom row, "F" the rightmost of the top digit row.
    const auto [itTop, itBottom] =
        std::minmax_element(boxes.begin(), boxes.end(),
                            [](const SBox& a, const SBox& b) { return a.CentreY() < b.CentreY(); });
    // The rows are told apart by their centres; the comparisons below allow just under MERGE_PX,
    // as glyphs of one row need not be equally high.
    const double yBottom = itBottom->CentreY(), yTop = itTop->CentreY();
    const SBox* pZero = nullptr;
    const SBox* pF = nullptr;
    for (const SBox& box : boxes) {
        if (std::abs(box.CentreY() - yBottom) < MERGE_PX &&
            (pZero == nullptr || box.CentreX() < pZero->CentreX())) {
            pZero = &box;
        }
        if (std::abs(box.CentreY() - yTop) < MERGE_PX &&
            (pF == nullptr || box.CentreX() > pF->CentreX())) {
            pF = &box;
        }
    }
    // "F" must lie to the right of and above "0"; this keeps both pixel distances below positive
    // and rejects an image with a single row.
    if (pZero == nullptr || pF == nullptr || pF->CentreX() <= pZero->CentreX() || yBottom <= yTop) {
        return std::nullopt;
    }
    const SDluPoint zero = DluCentre(IDC_BTN_0), f = DluCentre(IDC_BTN_F);
    // Pixels per dialog unit: captions 350 pixels apart whose template centres are 200 units apart
    // give 1.75. The two axes are scaled separately.
    const double dScaleX = (pF->CentreX() - pZero->CentreX()) / (f.x - zero.x);
    const double dScaleY = (pZero->CentreY() - pF->CentreY()) / (zero.y - f.y);
    // Going back from "0" by its scaled template position gives the pixel of the form's unit (0,
    // 0).
    return CFormLocator(pZero->CentreX() - zero.x * dScaleX, pZero->CentreY() - zero.y * dScaleY,
                        dScaleX, dScaleY);
}

int CFormLocator::X(double xDlu) const {
    return static_cast<int>(std::lround(m_xOrigin + xDlu * m_dScaleX));
}

int CFormLocator::Y(double yDlu) const {
    return static_cast<int>(std::lround(m_yOrigin + yDlu * m_dScaleY));
}

// An id the form lacks has the centre (0, 0), so the result is then the form's origin.
int CFormLocator::CentreX(int nId) const {
    return X(DluCentre(nId).x);
}

int CFormLocator::CentreY(int nId) const {
    return Y(DluCentre(nId).y);
}
