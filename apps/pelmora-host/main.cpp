// Placeholder until the scripted host exists: parses a sample table text and prints it back.
#include <iostream>

#include "table/control_error.h"
#include "table/table_text.h"

int main() {
    const pelmora::TableSeparators separators{";", "/", "|"};
    try {
        const auto table = pelmora::ParseTable("Code;Name/T1;Depot/T2;Store/", separators);
        std::cout << pelmora::FormatTable(table, separators) << "\n";
    } catch (const pelmora::ControlError& error) {
        std::cerr << "error " << error.number() << ": " << error.what() << "\n";
        return 1;
    }
}
