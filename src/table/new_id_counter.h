#pragma once
/// \file
/// NewIdCounter: the temporary keys the control makes for rows it creates.
///
/// A temporary key is a decimal whole number followed by "N" (never a plain number). One counter serves the whole
/// control, so no two keys it hands out are equal: a fresh counter hands out 1N, 2N, 3N and so on. It only grows;
/// nothing resets it.

#include <string>

#include <pelmora/core_export.h>

namespace pelmora {

/// Hands out the temporary keys "1N", "2N", ... of rows the control creates.
class PELMORA_CORE_EXPORT NewIdCounter {
public:
    /// The last key handed out; empty before the first.
    const std::string& LastNewID() const { return last_new_id_; }

    /// Sets LastNewID to the decimal text of its numeric value + 1 followed by "N", and returns it. The count is
    /// kept on the decimal digits, exact at any length.
    const std::string& NextNewID();

private:
    std::string last_new_id_;
};

}  // namespace pelmora
