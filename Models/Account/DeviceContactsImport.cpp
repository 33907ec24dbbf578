/*
 * Defines the JSON codecs for the import records, whose field lists and leniency flags are in the
 * header.
 */
#include "Models/Account/DeviceContactsImport.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactsImportRowError)
TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactsImportResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactPayload)
TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactsImportRequest)
