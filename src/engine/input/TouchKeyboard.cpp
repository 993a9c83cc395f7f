/*
 * Holds one shared keyboard state: Open() shows it from any status, and Finish() or Cancel()
 * closes it only while visible, so a late call changes nothing.
 */
#include "engine/input/TouchKeyboard.h"

namespace vantrel {

TouchKeyboard& TouchKeyboard::Get() {
    static TouchKeyboard keyboard;
    return keyboard;
}

void TouchKeyboard::Open(std::string text, bool secure) {
    text_ = std::move(text);
    secure_ = secure;
    status_ = Status::Visible;
}

void TouchKeyboard::Finish(std::string text) {
    if (status_ != Status::Visible) return;
    text_ = std::move(text);
    status_ = Status::Done;
}

void TouchKeyboard::Cancel() {
    if (status_ == Status::Visible) status_ = Status::Canceled;
}

}  // namespace vantrel
