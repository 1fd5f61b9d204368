// A message box that records its prompts instead of waiting for the user.
#pragma once

#include "system/message_box.h"

#include <QStringList>

namespace daywheel::test {

class RecordingMessageBox final : public MessageBox {
public:
    void show(QWidget *, const QString &prompt) override { prompts.append(prompt); }
    QStringList prompts;
};

}  // namespace daywheel::test
