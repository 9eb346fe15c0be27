#pragma once
// AddressLikeGroup: the ten widgets of the address group or the contact group, which show the ten address-shaped
// columns of a row (AddressField) in the same order.

#include <array>

#include <pelmora/control/column_lists.h>
#include <pelmora/table/data_array.h>
#include <pelmora/ui/screen.h>

namespace pelmora {

struct AddressLikeGroup {
    ui::TextBox& name;
    ui::TextBox& street1;
    ui::TextBox& street2;
    ui::TextBox& city;
    ui::ComboBox& country;
    ui::ComboBox& state;
    ui::TextBox& postal_code;
    ui::TextBox& phone;
    ui::TextBox& fax;
    ui::TextBox& email;

    // The ten widgets in screen order, which is the order of kAddressFields.
    std::array<ui::TextInput*, 10> Widgets() const {
        return {&name, &street1, &street2, &city, &country, &state, &postal_code, &phone, &fax, &email};
    }

    // Empties the ten texts, then the country and state lists; locks and colours stay.
    void Clear();
    // Locks or unlocks all ten, then colours all ten, each in screen order. The pick lists are not touched.
    void SetEditable(bool editable);
};

// The facility's address group (txtAddrName ... txtAddrEMail) and the contact group (txtContactName ...).
AddressLikeGroup AddressGroup(ui::Screen& s);
AddressLikeGroup ContactGroup(ui::Screen& s);

// The ten values of a group as a row stores them, in the order of kAddressFields.
using AddressLikeValues = std::array<std::string, 10>;

// Writes `values` into the address-shaped cells of `row`, each reached by its name in `columns`.
void WriteAddressLikeValues(DataArray& table, int row, const std::vector<std::string>& columns,
                            const AddressLikeValues& values);

// Copies the ten address-shaped cells of `from_row` into `to_row`, each reached by its name in its own table's
// column list.
void CopyAddressLikeCells(const DataArray& from, int from_row, const std::vector<std::string>& from_columns,
                          DataArray& to, int to_row, const std::vector<std::string>& to_columns);

}  // namespace pelmora
