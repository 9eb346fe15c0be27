#pragma once
// Refusal: a user action the control will not do, because a table it needs is missing, not in the shape it needs or
// full. It is thrown before the action changes anything. The host gets its error number as the event error (9, or
// 6 for a full table); the user is told why in plain words ("the facility table is full").

#include <string>
#include <utility>

#include <pelmora/table/control_error.h>
#include <pelmora/table/data_array.h>

namespace pelmora {

class Refusal : public ControlError {
public:
    Refusal(int number, std::string reason) : ControlError(number), reason_(std::move(reason)) {}

    // Why, as the end of a sentence that names the action: "the facility table is full".
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Throws a Refusal (6) when `table` has no room for one more row; `name` says which ("facility table").
void RequireRoomForRow(const DataArray& table, std::string_view name);

}  // namespace pelmora
