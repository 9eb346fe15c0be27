#pragma once
/// \file
/// The dispatch interface `_Pelmora`: the control's members as a table a late-bound host calls by name or by
/// dispatch identifier, with variant arguments.
///
/// Arguments are coerced to the member's type as such a host expects: text that spells a number becomes that
/// number, a Boolean is -1 (true) or 0 as a number, a fractional number is rounded half to even. A value that does
/// not fit the member's type fails with overflow (6) and stores nothing; a value that cannot be read as the type
/// fails with type mismatch (13).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pelmora/control/status.h>

namespace pelmora {

class Pelmora;

/// A late-bound value: empty, Boolean, whole number, floating number or text.
using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

/// What a call of a member does: run a method, read a property or write one.
enum class MemberKind {
    kMethod,       ///< A method call.
    kPropertyGet,  ///< A property read; no arguments.
    kPropertyPut,  ///< A property write; one argument, the new value.
};
/// The type of a property, or of a method's result.
enum class ValueType {
    kEmpty,      ///< No value (a method that returns nothing).
    kString,     ///< Text.
    kInteger16,  ///< A 16-bit signed whole number.
    kInteger32,  ///< A 32-bit signed whole number.
    kBoolean,    ///< True or false.
};

/// One entry of the dispatch table: a method, or one direction of a property.
struct DispatchMember {
    std::string_view name;     ///< The member's exact name ("VendorID").
    std::int32_t dispatch_id;  ///< Its dispatch identifier; shared by a property's get and put.
    MemberKind kind;           ///< Method, property get or property put.
    ValueType type;            ///< a property's type; a method's result type
    int argument_count;        ///< arguments the member takes (a put takes the new value)
};

/// The component's identity as a component host would register it.
struct ComponentIdentity {
    static constexpr std::string_view kClassName = "Pelmora";                  ///< The class name.
    static constexpr std::string_view kProgrammaticId = "prjPelmora.Pelmora";  ///< The programmatic identifier.
    static constexpr std::string_view kDefaultInterface = "_Pelmora";          ///< The default interface's name.
    static constexpr std::string_view kEventInterface = "__Pelmora";           ///< The event interface's name.
    static constexpr std::string_view kTypeLibrary = "prjPelmora";             ///< The type library's name.
    /// The class identifier.
    static constexpr std::string_view kClassId = "{5B1C6A0E-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    /// The default interface's identifier.
    static constexpr std::string_view kInterfaceId = "{5B1C6A0F-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    /// The event interface's identifier.
    static constexpr std::string_view kEventInterfaceId = "{5B1C6A10-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    /// The type library's identifier.
    static constexpr std::string_view kLibraryId = "{5B1C6A11-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    static constexpr int kLibraryVersionMajor = 3;      ///< The type library's major version.
    static constexpr int kLibraryVersionMinor = 0;      ///< The type library's minor version.
    static constexpr bool kLibraryHoldsControl = true;  ///< The type library describes a control.
};

/// The control's members called by name or dispatch identifier with Variant arguments, for late-bound hosts.
///
/// Holds a reference to the control, which must outlive it; calls run on the control's thread.
class PELMORA_CORE_EXPORT PelmoraDispatch {
public:
    /// Error numbers of the dispatch layer itself.
    static constexpr int kMemberNotFound = 438;  ///< "Object doesn't support this property or method"
    static constexpr int kWrongArguments = 450;  ///< "Wrong number of arguments or invalid property assignment"

    /// Dispatches to `control`, which must outlive this object.
    explicit PelmoraDispatch(Pelmora& control) : control_(control) {}

    /// Every member, in slot order; a property's get and put share one dispatch identifier.
    static std::span<const DispatchMember> Members();
    /// The dispatch identifier of a member name (exact), or nullopt.
    static std::optional<std::int32_t> IdOfName(std::string_view name);

    /// Calls the member of that identifier and kind with `arguments` (a put's one argument is the new value),
    /// coerced to the member's type. Never throws. The result holds a get's value (a whole number as
    /// std::int64_t, a Boolean as bool, a table as its text) or a method's result, and the status: the member's
    /// own, or 438 for no member of that identifier and kind, 450 for the wrong number of arguments, 6 or 13 for
    /// an argument the coercion refuses (then nothing is stored).
    Result<Variant> Invoke(std::int32_t dispatch_id, MemberKind kind, std::span<const Variant> arguments);
    /// The same, for the member of that exact name; 438 for an unknown name.
    Result<Variant> Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments);

    // The coercions Invoke applies, exposed for hosts that convert values themselves.

    /// A 16-bit whole number: a whole number as it is, anything else read as a number (empty 0, true -1, text
    /// that is wholly a number) and rounded half to even. Throws 6 outside -32,768 to 32,767, 13 for text that is
    /// not a number.
    static std::int16_t ToInteger16(const Variant& value);
    /// A 32-bit whole number, as ToInteger16 reads one. Throws 6 outside the 32-bit range, 13 for text that is
    /// not a number.
    static std::int32_t ToInteger32(const Variant& value);
    /// A Boolean: "true" or "false" in lower, capitalised or upper case, else whether the value read as a number
    /// is not 0. Throws 13 for other text.
    static bool ToBoolean(const Variant& value);
    /// Text: empty for an empty value, "True" or "False", a number's decimal text, text as it is. Never throws.
    static std::string ToText(const Variant& value);

private:
    Pelmora& control_;
};

}  // namespace pelmora
