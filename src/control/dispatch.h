#pragma once
// The dispatch interface `_Pelmora`: the control's members as a table a late-bound host calls by name or by
// dispatch identifier, with variant arguments.
//
// Arguments are coerced to the member's type as such a host expects: text that spells a number becomes that
// number, a Boolean is -1 (true) or 0 as a number, a fractional number is rounded half to even. A value that does
// not fit the member's type fails with overflow (6) and stores nothing; a value that cannot be read as the type
// fails with type mismatch (13).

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

// A late-bound value: empty, Boolean, whole number, floating number or text.
using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

enum class MemberKind { kMethod, kPropertyGet, kPropertyPut };
enum class ValueType { kEmpty, kString, kInteger16, kInteger32, kBoolean };

struct DispatchMember {
    std::string_view name;
    std::int32_t dispatch_id;
    MemberKind kind;
    ValueType type;       // a property's type; a method's result type
    int argument_count;   // arguments the member takes (a put takes the new value)
};

// The component's identity as a component host would register it.
struct ComponentIdentity {
    static constexpr std::string_view kClassName = "Pelmora";
    static constexpr std::string_view kProgrammaticId = "prjPelmora.Pelmora";
    static constexpr std::string_view kDefaultInterface = "_Pelmora";
    static constexpr std::string_view kEventInterface = "__Pelmora";
    static constexpr std::string_view kTypeLibrary = "prjPelmora";
    static constexpr std::string_view kClassId = "{5B1C6A0E-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    static constexpr std::string_view kInterfaceId = "{5B1C6A0F-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    static constexpr std::string_view kEventInterfaceId = "{5B1C6A10-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    static constexpr std::string_view kLibraryId = "{5B1C6A11-3D2F-4E8B-9A71-2C4D6E8F0A13}";
    static constexpr int kLibraryVersionMajor = 3;
    static constexpr int kLibraryVersionMinor = 0;
    static constexpr bool kLibraryHoldsControl = true;
};

class PELMORA_CORE_EXPORT PelmoraDispatch {
public:
    // Error numbers of the dispatch layer itself.
    static constexpr int kMemberNotFound = 438;  // "Object doesn't support this property or method"
    static constexpr int kWrongArguments = 450;  // "Wrong number of arguments or invalid property assignment"

    explicit PelmoraDispatch(Pelmora& control) : control_(control) {}

    // Every member, in slot order; a property's get and put share one dispatch identifier.
    static std::span<const DispatchMember> Members();
    // The dispatch identifier of a member name (exact), or nullopt.
    static std::optional<std::int32_t> IdOfName(std::string_view name);

    Result<Variant> Invoke(std::int32_t dispatch_id, MemberKind kind, std::span<const Variant> arguments);
    Result<Variant> Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments);

    // The coercions, exposed for hosts that convert values themselves. Each throws ControlError 6 or 13.
    static std::int16_t ToInteger16(const Variant& value);
    static std::int32_t ToInteger32(const Variant& value);
    static bool ToBoolean(const Variant& value);
    static std::string ToText(const Variant& value);

private:
    Pelmora& control_;
};

}  // namespace pelmora
