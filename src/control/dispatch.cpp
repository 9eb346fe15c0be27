/*
 * Exposes the control's properties and methods by name or dispatch id. kMembers lists each member
 * with its kind, its value type and its argument count. IdOfName turns a name into an id, and
 * Invoke finds the entry for that id and kind, checks the argument count and hands off to
 * CallMember. CallMember converts the Variant arguments with the To* coercions, calls Pelmora and
 * wraps its return in a Result. Errors thrown while looking up, counting or coercing become the
 * returned status; a member's own status comes back unchanged.
 */
#include <pelmora/control/dispatch.h>

#include <array>
#include <cmath>

#include <pelmora/control/pelmora.h>
#include <pelmora/table/numeric_text.h>

namespace pelmora {
namespace {

constexpr std::int32_t kSeparatorsId = 0x6003004a;
constexpr std::int32_t kShowVendorFacilitiesId = 0x60030050;
constexpr std::int32_t kCountryArrayId = 0x6803003b;
constexpr std::int32_t kStateArrayId = 0x6803003a;
constexpr std::int32_t kModeId = 0x68030039;
constexpr std::int32_t kVendorIdId = 0x68030038;
constexpr std::int32_t kVendorFacilityArrayId = 0x68030037;
constexpr std::int32_t kVendorFacilityContactArrayId = 0x68030036;
constexpr std::int32_t kFacilityTypeArrayId = 0x68030035;
constexpr std::int32_t kFacilityStatusArrayId = 0x68030034;
constexpr std::int32_t kVendorFacilityAddressArrayId = 0x68030033;
constexpr std::int32_t kCenterIdId = 0x68030032;
constexpr std::int32_t kVendorCenterFlagId = 0x68030031;
constexpr std::int32_t kCountryIdId = 0x68030030;
// The members beyond the original's, numbered after its own.
constexpr std::int32_t kHasPendingEditsId = 0x6803003c;
constexpr std::int32_t kSavePendingEditsId = 0x60030051;

using K = MemberKind;
using T = ValueType;

// Each id-and-kind pair appears once, so a lookup by both finds one entry. A property's get and
// put share a name and an id, and take 0 and 1 arguments. HasPendingEdits has only a get, so
// assigning it fails as member not found.
constexpr std::array<DispatchMember, 28> kMembers{{
    {"Separators", kSeparatorsId, K::kMethod, T::kEmpty, 3},
    {"CountryArray", kCountryArrayId, K::kPropertyGet, T::kString, 0},
    {"CountryArray", kCountryArrayId, K::kPropertyPut, T::kString, 1},
    {"StateArray", kStateArrayId, K::kPropertyGet, T::kString, 0},
    {"StateArray", kStateArrayId, K::kPropertyPut, T::kString, 1},
    {"Mode", kModeId, K::kPropertyGet, T::kInteger16, 0},
    {"Mode", kModeId, K::kPropertyPut, T::kInteger16, 1},
    {"VendorID", kVendorIdId, K::kPropertyPut, T::kInteger32, 1},
    {"VendorFacilityArray", kVendorFacilityArrayId, K::kPropertyGet, T::kString, 0},
    {"VendorFacilityArray", kVendorFacilityArrayId, K::kPropertyPut, T::kString, 1},
    {"VendorFacilityContactArray", kVendorFacilityContactArrayId, K::kPropertyGet, T::kString, 0},
    {"VendorFacilityContactArray", kVendorFacilityContactArrayId, K::kPropertyPut, T::kString, 1},
    {"FacilityTypeArray", kFacilityTypeArrayId, K::kPropertyGet, T::kString, 0},
    {"FacilityTypeArray", kFacilityTypeArrayId, K::kPropertyPut, T::kString, 1},
    {"FacilityStatusArray", kFacilityStatusArrayId, K::kPropertyGet, T::kString, 0},
    {"FacilityStatusArray", kFacilityStatusArrayId, K::kPropertyPut, T::kString, 1},
    {"VendorFacilityAddressArray", kVendorFacilityAddressArrayId, K::kPropertyGet, T::kString, 0},
    {"VendorFacilityAddressArray", kVendorFacilityAddressArrayId, K::kPropertyPut, T::kString, 1},
    {"VendorID", kVendorIdId, K::kPropertyGet, T::kInteger32, 0},
    {"ShowVendorFacilities", kShowVendorFacilitiesId, K::kMethod, T::kEmpty, 0},
    {"CenterID", kCenterIdId, K::kPropertyGet, T::kInteger32, 0},
    {"CenterID", kCenterIdId, K::kPropertyPut, T::kInteger32, 1},
    {"VendorCenterFlag", kVendorCenterFlagId, K::kPropertyGet, T::kBoolean, 0},
    {"VendorCenterFlag", kVendorCenterFlagId, K::kPropertyPut, T::kBoolean, 1},
    {"CountryID", kCountryIdId, K::kPropertyGet, T::kInteger16, 0},
    {"CountryID", kCountryIdId, K::kPropertyPut, T::kInteger16, 1},
    {"HasPendingEdits", kHasPendingEditsId, K::kPropertyGet, T::kBoolean, 0},
    {"SavePendingEdits", kSavePendingEditsId, K::kMethod, T::kBoolean, 0},
}};

// A value read as a number, before it is fitted to a type.
double NumberOf(const Variant& value) {
    // Empty counts as 0 and true as -1, so true fitted to an integer becomes -1.
    if (std::holds_alternative<std::monostate>(value)) return 0;
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const double* number = std::get_if<double>(&value)) return *number;
    // Text must parse through NumberInText; text that doesn't fails with a type mismatch rather
    // than reading as 0.
    const auto number = NumberInText(std::get<std::string>(value));
    if (!number) throw ControlError(ControlError::kTypeMismatch);
    return *number;
}

template <typename Int>
Int FitWhole(const Variant& value) {
    // A whole number is range-checked exactly, without passing through double first.
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        if (*whole < std::numeric_limits<Int>::min() || *whole > std::numeric_limits<Int>::max())
            throw ControlError(ControlError::kOverflow);
        return static_cast<Int>(*whole);
    }
    const double rounded = std::nearbyint(NumberOf(value));  // the default rounding mode: half to even
    // The negated test also refuses a NaN, which fails both comparisons, as overflow. For a 16-bit
    // target, 32767.4 rounds to 32767 and fits, while 32767.5 rounds to 32768 and throws; 2.5
    // gives 2 and 3.5 gives 4.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        throw ControlError(ControlError::kOverflow);
    return static_cast<Int>(rounded);
}

// What a member that returns nothing gives back: its status alone.
Result<Variant> StatusOnly(Status status) { return {{}, std::move(status)}; }

// What a property get gives back: the value, done.
Result<Variant> ValueOf(Variant value) { return {std::move(value), Status::Done()}; }

}  // namespace

std::span<const DispatchMember> PelmoraDispatch::Members() { return kMembers; }

// Names are compared exactly, case included. The first match is enough because a property's get
// and put entries share one id.
std::optional<std::int32_t> PelmoraDispatch::IdOfName(std::string_view name) {
    for (const DispatchMember& member : kMembers)
        if (member.name == name) return member.dispatch_id;
    return std::nullopt;
}

std::int16_t PelmoraDispatch::ToInteger16(const Variant& value) { return FitWhole<std::int16_t>(value); }
std::int32_t PelmoraDispatch::ToInteger32(const Variant& value) { return FitWhole<std::int32_t>(value); }

bool PelmoraDispatch::ToBoolean(const Variant& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Only these three spellings are read as words. Any other text goes to NumberOf, so "1" is
        // true, "0" is false, and text that is no number fails with a type mismatch.
        if (*text == "true" || *text == "True" || *text == "TRUE") return true;
        if (*text == "false" || *text == "False" || *text == "FALSE") return false;
    }
    return NumberOf(value) != 0;
}

std::string PelmoraDispatch::ToText(const Variant& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    // The True and False written here are among the spellings ToBoolean reads back.
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const double* number = std::get_if<double>(&value)) return DecimalText(*number);
    return std::get<std::string>(value);
}

namespace {

// Calls the member on the control with arguments already counted; a member of no kind it has fails with 438.
Result<Variant> CallMember(Pelmora& control, const DispatchMember& member, std::span<const Variant> arguments) {
    using D = PelmoraDispatch;
    const std::int32_t id = member.dispatch_id;
    // Method ids are tested first, then table properties by name, then scalar properties by id.
    // arguments[n] is indexed unchecked because Invoke has already matched the count to
    // argument_count.
    if (id == kSeparatorsId)
        return StatusOnly(
            control.Separators(D::ToText(arguments[0]), D::ToText(arguments[1]), D::ToText(arguments[2])));
    if (id == kShowVendorFacilitiesId) return StatusOnly(control.ShowVendorFacilities());
    if (id == kSavePendingEditsId) return ValueOf(control.SavePendingEdits());
    // One pair of branches serves every table member: a put hands the text to SetTable, and a get
    // returns GetTable's text together with its status.
    if (const auto table = TablePropertyNamed(member.name)) {
        if (member.kind == MemberKind::kPropertyPut)
            return StatusOnly(control.SetTable(*table, D::ToText(arguments[0])));
        Result<std::string> text = control.GetTable(*table);
        return {std::move(text.value), std::move(text.status)};
    }
    const bool put = member.kind == MemberKind::kPropertyPut;
    switch (id) {
    case kModeId:
        if (put) return StatusOnly(control.SetMode(D::ToInteger16(arguments[0])));
        return ValueOf(std::int64_t{control.Mode()});
    case kVendorIdId:
        if (put) return StatusOnly(control.SetVendorID(D::ToInteger32(arguments[0])));
        return ValueOf(std::int64_t{control.VendorID()});
    case kCenterIdId:
        if (put) return StatusOnly(control.SetCenterID(D::ToInteger32(arguments[0])));
        return ValueOf(std::int64_t{control.CenterID()});
    case kVendorCenterFlagId:
        if (put) return StatusOnly(control.SetVendorCenterFlag(D::ToBoolean(arguments[0])));
        return ValueOf(control.VendorCenterFlag());
    case kCountryIdId:
        if (put) return StatusOnly(control.SetCountryID(D::ToInteger16(arguments[0])));
        return ValueOf(std::int64_t{control.CountryID()});
    case kHasPendingEditsId: return ValueOf(control.HasPendingEdits());
    // Reached only by an id that has an entry in kMembers but no branch above.
    default: throw ControlError(D::kMemberNotFound, "Object doesn't support this property or method");
    }
}

}  // namespace

Result<Variant> PelmoraDispatch::Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments) {
    const auto id = IdOfName(name);
    // An unknown name is returned as a failed status, not thrown, with the same code and text as
    // an unknown id.
    if (!id)
        return {{}, Status::Failed(ControlError(kMemberNotFound, "Object doesn't support this property or method"))};
    return Invoke(*id, kind, arguments);
}

Result<Variant> PelmoraDispatch::Invoke(std::int32_t dispatch_id, MemberKind kind, std::span<const Variant> arguments) {
    Result<Variant> result;
    // The member's own status passes through as it is; what the lookup and the coercions throw becomes the
    // status here.
    const Status failure = Attempt([&] {
        const DispatchMember* member = nullptr;
        // A known id under a kind it lacks, such as a put of HasPendingEdits or a get of
        // Separators, matches no entry and fails below.
        for (const DispatchMember& candidate : kMembers)
            if (candidate.dispatch_id == dispatch_id && candidate.kind == kind) member = &candidate;
        if (!member) throw ControlError(kMemberNotFound, "Object doesn't support this property or method");
        // The count must match exactly, so a property get given an argument, or Separators given
        // two, fails.
        if (static_cast<int>(arguments.size()) != member->argument_count)
            throw ControlError(kWrongArguments, "Wrong number of arguments or invalid property assignment");
        result = CallMember(control_, *member, arguments);
    });
    // On failure the value is dropped and only the status returns. A failure the member reported
    // itself arrives inside result, with failure still ok.
    if (!failure.ok()) result = StatusOnly(failure);
    return result;
}

}  // namespace pelmora
