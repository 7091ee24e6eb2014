/*
 * Counts the change answers still owed per family; takeAnswer() never drops a count below zero, so
 * extra replies count as stray.
 */
#include "session/awaited_answers.h"

namespace netlark {

void AwaitedAnswers::scanStarted() {
    m_linux = 0;
    m_vxworks = 0;
}

void AwaitedAnswers::requestSent(bool linuxFamily) {
    ++(linuxFamily ? m_linux : m_vxworks);
}

bool AwaitedAnswers::takeAnswer(bool linuxFamily) {
    int& owed = linuxFamily ? m_linux : m_vxworks;
    if (owed == 0) {
        return false;
    }
    --owed;
    return true;
}

} // namespace netlark
