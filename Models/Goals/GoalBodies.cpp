/*
 * Defines the JSON codecs for the goal-call records declared in the header.
 */
#include "Models/Goals/GoalBodies.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::MissionProgressBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::StreakPauseBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::StreakPauseResponse)
