// The base class of every failure the platform raises; its message (Windows-1252) is shown
// to the user. It sits in the lowest layer so that the system calls, the component library
// and the packer all raise it without reaching up.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
