// Whether the clock is being set from one window, and how the program ends
// meanwhile. Each window has its own, so that two windows, or a window made
// after one whose setting never ended, share nothing.
#pragma once

class QString;

namespace daywheel {

class SettingInProgress {
public:
    SettingInProgress() = default;
    SettingInProgress(const SettingInProgress &) = delete;
    SettingInProgress &operator=(const SettingInProgress &) = delete;

    // True while a Held lives: a setting's question or message is open, or a call
    // waits for the system's answer. The busy wait drops input events only, and a
    // screen reader's press is no input event: every way into setting the clock
    // asks this first, so that a press then starts no second setting inside the first.
    bool isOn() const { return m_settings > 0; }

    // The program is asked to end by `signal` (SIGTERM as a session ends, SIGINT,
    // SIGHUP). While the clock is being set, that runs to its end first, so that
    // automatic time is never left off with the clock unset: no question is asked
    // (the answer is to leave the clock), an open box closes, how it ended is one
    // line on stderr instead of a box, and the program then ends by the signal.
    // Otherwise it ends by the signal at once.
    void endOnceSettled(int signal);

    // True once a signal asked the program to end while the clock was being set.
    bool ending() const { return m_endSignal != 0; }

    // What a box would have said, as one line on stderr, since no one may be there to read a box.
    void sayOnStderr(const QString &text) const;

    // One setting, from its start to its end, which ends the program where a signal asked for that.
    class Held {
    public:
        explicit Held(SettingInProgress &setting);
        ~Held();
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        SettingInProgress &m_setting;
    };

private:
    int m_settings = 0;   // Helds alive
    int m_endSignal = 0;  // the signal the program is to end by once they have ended
};

}  // namespace daywheel
