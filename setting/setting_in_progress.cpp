/*
 * Holds back an ending signal while any Held lives; the last one to go then ends the program by
 * it.
 */
#include "setting/setting_in_progress.h"

#include "controls/message_box.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace daywheel {

namespace {

[[noreturn]] void endBySignal(int signal)
{
    std::fflush(stderr);
    // With a handler still installed, raise() would run that instead of ending the program.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // a signal that does not end a program when raised
}

}  // namespace

void SettingInProgress::endOnceSettled(int signal)
{
    if (!isOn())
        endBySignal(signal);
    // The first signal wins: SIGTERM followed by SIGINT still ends the program by SIGTERM.
    if (!m_endSignal)
        m_endSignal = signal;
    closeOpenBoxes();
}

void SettingInProgress::sayOnStderr(const QString &text) const
{
    const char *name = sigabbrev_np(m_endSignal);
    std::fprintf(stderr, "daywheel: SIG%s: %s\n", name ? name : "?", qPrintable(text.simplified()));
}

SettingInProgress::Held::Held(SettingInProgress &setting) : m_setting(setting)
{
    ++m_setting.m_settings;
}

SettingInProgress::Held::~Held()
{
    if (--m_setting.m_settings == 0 && m_setting.m_endSignal)
        endBySignal(m_setting.m_endSignal);
}

}  // namespace daywheel
