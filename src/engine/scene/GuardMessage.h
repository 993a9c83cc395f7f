#pragma once
// A caller that words a failure itself: while a Guard::Message lives, an exception that a guard reports
// on this thread is logged as the message followed by the exception's text, and still counted.
#include <string>

namespace vantrel::Guard {

class Message {
public:
    explicit Message(std::string prefix);
    ~Message();
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

private:
    std::string prefix_;
    const std::string* outer_;
};

}  // namespace vantrel::Guard
