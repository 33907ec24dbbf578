#pragma once

// The table runner of the bodies that endpoint calls write themselves: each
// body encoded on its own and compared with the JSON the service reads (parsed,
// so that a null and an absent key differ and key order does not), and the
// one-key answer wrappers that must fail as the client's decoding error when
// their key is missing.

#include "EndpointTable.h"

#include <functional>
#include <optional>
#include <vector>

namespace talvo::net::testing {

struct MethodLocalBodyRow {
    const char* name;
    QByteArray encoded;
    QByteArray expected; // JSON text
};

// A wrapper answer: `decode` reads `answer` as the call does.
struct MethodLocalWrapperRow {
    const char* name;
    std::function<void(const QByteArray&)> decode;
    QByteArray answer;
    bool decodes;
};

inline void expectMethodLocalBodies(const std::vector<MethodLocalBodyRow>& rows)
{
    for (const MethodLocalBodyRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(endpointJson(row.encoded), endpointJson(row.expected)) << row.encoded.constData();
    }
}

inline void expectMethodLocalWrappers(const std::vector<MethodLocalWrapperRow>& rows)
{
    for (const MethodLocalWrapperRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<APIError::Kind> failure;
        try {
            row.decode(row.answer);
        } catch (const APIError& error) {
            failure = error.kind();
        }
        if (row.decodes)
            EXPECT_EQ(failure, std::nullopt);
        else
            EXPECT_EQ(failure, APIError::Kind::decoding);
    }
}

} // namespace talvo::net::testing
