/*
 * Falls back to the field's own key when a descriptor arrives without a label, and defines the
 * codecs of the list-building records.
 */
#include "Models/Lists/ListCatalog.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void ListFieldDescriptor::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("label"))
        label = field;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ListFieldDescriptor)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListFieldsCatalog)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListPreviewResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListBulkRunResult)
