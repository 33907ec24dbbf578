/*
 * Defines the JSON codec that the header declares for TokenSet.
 */
#include "DesktopAuth/TokenSet.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::auth::TokenSet)
