// A message box that records its prompts instead of waiting for the user.
#pragma once

#include "controls/message_box.h"

#include <QStringList>
#include <functional>

namespace daywheel::test {

class RecordingMessageBox final : public MessageBox {
public:
    void show(QWidget *, const QString &prompt) override { prompts.append(prompt); }

    bool ask(QWidget *, const QString &prompt, const GoAhead &goAhead, const LeaveAsIs &leaveAsIs) override
    {
        questions.append(prompt);
        buttons = {goAhead.text, leaveAsIs.text};
        if (whileAsking)
            whileAsking();
        return answer;
    }

    QStringList prompts;
    QStringList questions;
    QStringList buttons;                // the last question's two answers: go ahead, leave as is
    bool answer = false;                // what the user chooses: true to go ahead
    std::function<void()> whileAsking;  // what happens while the question is open
};

}  // namespace daywheel::test
