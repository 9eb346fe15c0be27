/*
 * Tests the dispatch layer over a Pelmora control, where members are found by exact name or by
 * dispatch identifier and each call says whether it is a method, a property put or a property get.
 * A put coerces its argument to the member's type before storing it, so a failed coercion stores
 * nothing and notifies nothing. The helpers wrap Invoke for single-argument puts and argument-free
 * gets.
 */
#include <pelmora/control/dispatch.h>

#include "control_fixture.h"

namespace pelmora::testing {
namespace {

class DispatchTest : public ControlTest {
protected:
    Result<Variant> Put(std::string_view name, Variant value) {
        // A put takes its value as a one-element argument array.
        const Variant arguments[] = {std::move(value)};
        return dispatch.Invoke(name, MemberKind::kPropertyPut, arguments);
    }
    Result<Variant> Get(std::string_view name) { return dispatch.Invoke(name, MemberKind::kPropertyGet, {}); }

    PelmoraDispatch dispatch{control};
};

TEST_F(DispatchTest, MembersCarryTheirDispatchIdentifiers) {
    const auto members = PelmoraDispatch::Members();
    // Separators is the first of the 28 members, and name lookup is case-sensitive, so "countryid"
    // finds nothing.
    ASSERT_EQ(members.size(), 28u);
    EXPECT_EQ(members.front().name, "Separators");
    EXPECT_EQ(members.front().dispatch_id, 0x6003004a);
    EXPECT_EQ(PelmoraDispatch::IdOfName("ShowVendorFacilities"), 0x60030050);
    EXPECT_EQ(PelmoraDispatch::IdOfName("CountryID"), 0x68030030);
    EXPECT_EQ(PelmoraDispatch::IdOfName("HasPendingEdits"), 0x6803003c);
    EXPECT_EQ(PelmoraDispatch::IdOfName("SavePendingEdits"), 0x60030051);
    EXPECT_EQ(PelmoraDispatch::IdOfName("countryid"), std::nullopt);
    EXPECT_EQ(ComponentIdentity::kProgrammaticId, "prjPelmora.Pelmora");
}

TEST_F(DispatchTest, ValuesAreCoercedToTheMemberType) {
    // Each row starts from a value of its own, so a failed assignment shows that it stored nothing.
    struct Case {
        const char* property;
        Variant start;
        Variant value;
        int error;
        Variant read_back;
    };
    const std::int64_t kMode = 7;
    // Mode rounds halves to even, reads true as -1, refuses 40000 with 6 and "abc" with 13;
    // VendorID takes 2147483647 but not one more; VendorCenterFlag accepts "true" and 0 but not
    // "maybe".
    const Case cases[] = {
        {"Mode", kMode, std::int64_t{1}, 0, std::int64_t{1}},
        {"Mode", kMode, std::string("2"), 0, std::int64_t{2}},
        {"Mode", kMode, 2.5, 0, std::int64_t{2}},  // half to even
        {"Mode", kMode, 3.5, 0, std::int64_t{4}},
        {"Mode", kMode, true, 0, std::int64_t{-1}},
        {"Mode", kMode, std::int64_t{40000}, 6, kMode},  // too large: nothing stored
        {"Mode", kMode, std::string("40000"), 6, kMode},
        {"Mode", kMode, std::string("abc"), 13, kMode},
        // Stored, though the labels fail with 9 for want of a country table.
        {"CountryID", std::int64_t{0}, std::int64_t{-32768}, 9, std::int64_t{-32768}},
        {"VendorID", std::int64_t{5}, std::int64_t{2147483647}, 0, std::int64_t{2147483647}},
        {"VendorID", std::int64_t{5}, std::int64_t{2147483648}, 6, std::int64_t{5}},
        {"VendorCenterFlag", false, std::string("true"), 0, true},
        {"VendorCenterFlag", true, std::int64_t{0}, 0, false},
        {"VendorCenterFlag", true, std::string("maybe"), 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- " + PelmoraDispatch::ToText(c.value));
        static_cast<void>(Put(c.property, c.start));  // CountryID fails with 9 without a country table
        ASSERT_EQ(Get(c.property).value, c.start);
        // A refused value leaves the start value readable, which is why every row starts from a
        // value of its own.
        EXPECT_EQ(Put(c.property, c.value).status.number, c.error);
        EXPECT_EQ(Get(c.property).value, c.read_back);
    }
}

TEST_F(DispatchTest, FailedCoercionNotifiesNothing) {
    EXPECT_EQ(Put("Mode", std::int64_t{40000}).status.number, 6);
    EXPECT_TRUE(notified.empty());
}

TEST_F(DispatchTest, CallsByIdentifierAndReportsBadCalls) {
    const Variant separators[] = {std::string(";"), std::string("/"), std::string("|")};
    // The same identifier that Members gives for Separators.
    EXPECT_TRUE(dispatch.Invoke(0x6003004a, MemberKind::kMethod, separators).ok());
    const Variant table[] = {std::string("TypeID;TypeName/1;Depot/")};
    EXPECT_TRUE(dispatch.Invoke(0x68030035, MemberKind::kPropertyPut, table).ok());
    // The get returns the table in read-back form, with an empty value before each record.
    EXPECT_EQ(dispatch.Invoke(0x68030035, MemberKind::kPropertyGet, {}).value,
              Variant(std::string(";TypeID;TypeName/;1;Depot/")));

    // An unknown name and a put without its argument give the dispatch layer's own error numbers.
    EXPECT_EQ(dispatch.Invoke("Nothing", MemberKind::kMethod, {}).status.number, PelmoraDispatch::kMemberNotFound);
    EXPECT_EQ(dispatch.Invoke("Mode", MemberKind::kPropertyPut, {}).status.number, PelmoraDispatch::kWrongArguments);
    // VendorID's get is a slot of its own, after the tables; ShowVendorFacilities has no get.
    EXPECT_EQ(dispatch.Invoke("ShowVendorFacilities", MemberKind::kPropertyGet, {}).status.number,
              PelmoraDispatch::kMemberNotFound);
    // As a method the member exists, but fails with 9 here, where only separators and a type table
    // have been assigned.
    EXPECT_EQ(dispatch.Invoke("ShowVendorFacilities", MemberKind::kMethod, {}).status.number, 9);
}

}  // namespace
}  // namespace pelmora::testing
