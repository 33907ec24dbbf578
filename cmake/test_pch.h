// Precompiled header of the test executables: the shared one plus GoogleTest
// and the printers of Qt values.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport/Printers.h"
#endif
