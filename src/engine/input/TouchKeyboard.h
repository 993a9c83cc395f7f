#pragma once
// The stand-in for a phone's on-screen keyboard: the game opens it and polls its status.
#include <string>

namespace vantrel {

/// One keyboard at a time. On a desktop it is never shown by the system: tests and the driver finish it.
class TouchKeyboard {
public:
    enum class Status { Hidden, Visible, Done, Canceled };
    static TouchKeyboard& Get();

    void Open(std::string text, bool secure = false);
    /// The player confirms what was typed (the driver's stand-in for the keyboard's done key).
    void Finish(std::string text);
    void Cancel();
    Status GetStatus() const { return status_; }
    bool Visible() const { return status_ == Status::Visible; }
    const std::string& Text() const { return text_; }
    bool Secure() const { return secure_; }

private:
    Status status_ = Status::Hidden;
    std::string text_;
    bool secure_ = false;
};

}  // namespace vantrel
