// A message box that records its prompts instead of waiting for the user.
#pragma once

#include "system/message_box.h"

#include <QStringList>
#include <functional>

namespace daywheel::test {

class RecordingMessageBox final : public MessageBox {
public:
    void show(QWidget *, const QString &prompt) override { prompts.append(prompt); }

    bool ask(QWidget *, const QString &prompt, const QString &accept, const QString &reject) override
    {
        questions.append(prompt);
        buttons = {accept, reject};
        if (whileAsking)
            whileAsking();
        return answer;
    }

    QStringList prompts;
    QStringList questions;
    QStringList buttons;                // the last question's two buttons
    bool answer = false;                // what the user chooses: true for the first button
    std::function<void()> whileAsking;  // what happens while the question is open
};

}  // namespace daywheel::test
