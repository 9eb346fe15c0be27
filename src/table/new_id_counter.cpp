/*
 * Each new key is the last key's number plus one, then N: empty gives 1N.
 */
#include <pelmora/table/new_id_counter.h>

#include <pelmora/table/numeric_text.h>

namespace pelmora {

const std::string& NewIdCounter::NextNewID() {
    last_new_id_ = DecimalTextPlusOne(last_new_id_) + "N";
    return last_new_id_;
}

}  // namespace pelmora
