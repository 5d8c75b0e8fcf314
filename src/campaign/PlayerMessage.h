#pragma once
// A message found in a chest, and whose it was.
#include <string>

struct PlayerMessage {
    std::string _messageOwner;
    std::string _message;

    const std::string& MessageOwner() const { return _messageOwner; }
    void SetMessageOwner(std::string owner) { _messageOwner = std::move(owner); }
    const std::string& Message() const { return _message; }
    void SetMessage(std::string message) { _message = std::move(message); }
};
