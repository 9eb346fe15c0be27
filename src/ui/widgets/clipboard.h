#pragma once
/// \file
/// Clipboard: where the user's cut and copy put text and where paste takes it from. The front end supplies it: the
/// Qt view the system clipboard, the script host a clipboard of its own.

#include <string>

#include <pelmora/core_export.h>

namespace pelmora::ui {

/// Where cut and copy put text and paste takes it from; a front end implements it.
class PELMORA_CORE_EXPORT Clipboard {
public:
    virtual ~Clipboard() = default;
    /// The text on the clipboard; empty when it holds none.
    virtual std::string Text() const = 0;
    /// Puts `text` on the clipboard in place of what it held.
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace pelmora::ui
