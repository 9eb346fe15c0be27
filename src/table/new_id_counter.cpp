#include <pelmora/table/new_id_counter.h>

#include <pelmora/table/numeric_text.h>

namespace pelmora {

const std::string& NewIdCounter::NextNewID() {
    last_new_id_ = DecimalText(NumericValue(last_new_id_) + 1) + "N";
    return last_new_id_;
}

}  // namespace pelmora
