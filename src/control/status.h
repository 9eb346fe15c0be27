#pragma once
// Status and Result: what a member called by the host returns: done, or the error that ended it.

#include <string>

#include <pelmora/table/control_error.h>

namespace pelmora {

struct Status {
    int number = 0;  // 0 when the member succeeded
    std::string description;

    bool ok() const { return number == 0; }
    static Status Done() { return {}; }
    static Status Failed(const ControlError& error) { return {error.number(), error.what()}; }
};

template <typename T>
struct Result {
    T value{};
    Status status;

    bool ok() const { return status.ok(); }
};

}  // namespace pelmora
