/*
 * Holds the process-wide window handles and key hooks, with helpers that skip a control not built
 * or a hook left empty, and a two-button question.
 */
#include "tourman/frame/window_frame.h"

#include "toolkit/core/object_attrs.h"
#include "toolkit/widgets/menu.h"
#include "toolkit/widgets/message_dialog.h"
#include "tournament/message_table.h"

#include <string>

MainWindowWidgets MainWindow;
KeysAfterStepHooks KeysAfterStep;

void SetSensitive(WkObject* object, bool on) {
    if (object) on ? WkObjectEnable(object) : WkObjectDisable(object);
}

void SetSensitive(WkMenuItem* item, bool on) {
    if (item) on ? WkMenuItemEnable(item) : WkMenuItemDisable(item);
}

int AskYesNo(const char* title, const char* text) {
    const std::string no = MessageText(MsgNo), yes = MessageText(MsgYes);
    // The buttons go in No first, Yes second, and only a dialog result of 1 returns 1.
    return WkMessageDialog(title, text, no.c_str(), yes.c_str(), nullptr) == 1 ? 1 : 0;
}

void KeysToNextStep() {
    if (KeysAfterStep.nextStep) KeysAfterStep.nextStep();
}

void KeysToNextPairing() {
    if (KeysAfterStep.nextPairing) KeysAfterStep.nextPairing();
}
