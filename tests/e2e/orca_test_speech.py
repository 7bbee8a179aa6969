# SPDX-License-Identifier: GPL-3.0-or-later
# A speech server for Orca that speaks nothing: it writes each utterance to the file named by
# HEXSMITH_SPOKEN, one a line, "time<TAB>kind<TAB>text", for the test to read.
import os
import time

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "hexsmith test speech"

    @staticmethod
    def getSpeechServerInfos():
        return [["hexsmith test speech", "test"]]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        pass

    def __init__(self):
        super().__init__()
        self._out = open(os.environ["HEXSMITH_SPOKEN"], "a", buffering=1, encoding="utf-8")

    def _write(self, kind, text):
        self._out.write("%.3f\t%s\t%s\n" % (time.time(), kind, " ".join(str(text).split())))

    def getInfo(self):
        return ["hexsmith test speech", "test"]

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text)

    def speakCharacter(self, character, acss=None):
        self._write("char", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _ in utteranceIterator:
            self._write("speak", context.utterance)

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
