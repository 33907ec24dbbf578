#pragma once

// The table test of an endpoint family against the fake CRM service. A row
// is one call: the scripted answer, what must reach the service (method, raw
// path with its percent-encoding, query items as a set, headers present or
// absent, body compared as parsed JSON so that null and absent differ) and
// the result (a text the row's call makes of it) or the APIError case.

#include "ClientFixture.h"

#include "TestSupport/Coroutines.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace talvo::net::testing {

template <class Family>
struct EndpointRow {
    const char* name;
    std::function<QCoro::Task<QString>(Family&)> call;
    talvo::testing::FakeReply reply;
    QString method;
    QString path; // as sent, percent-encoding kept
    QList<std::pair<QString, QString>> query = {};
    QList<QByteArray> present = {};
    QList<QByteArray> absent = {};
    // The body as JSON text; none: the request carries no body.
    std::optional<QByteArray> body = std::nullopt;
    std::optional<QString> result = std::nullopt;
    std::optional<APIError::Kind> error = std::nullopt;
};

// Rows whose call fails before anything is sent.
template <class Family>
struct RefusedRow {
    const char* name;
    std::function<QCoro::Task<QString>(Family&)> call;
};

inline QJsonDocument endpointJson(const QByteArray& text)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    return document;
}

template <class Family>
class EndpointTableTest : public ClientTest {
protected:
    void runRow(Family& family, const EndpointRow<Family>& row)
    {
        SCOPED_TRACE(row.name);
        const qsizetype before = crm.requests().size();
        crm.routeMatching("", QRegularExpression(QStringLiteral(".*"))).reply(row.reply);
        std::optional<QString> result;
        std::optional<APIError::Kind> failure;
        try {
            result = run(row.call(family));
        } catch (const APIError& error) {
            failure = error.kind();
        }
        const QList<talvo::testing::RecordedRequest> requests = crm.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const talvo::testing::RecordedRequest& request = requests.last();
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.path, row.path);
        using Item = std::pair<QString, QString>;
        const QSet<Item> sent(request.queryItems.begin(), request.queryItems.end());
        const QSet<Item> expected(row.query.begin(), row.query.end());
        EXPECT_EQ(sent, expected) << request.rawQuery.toStdString();
        EXPECT_EQ(request.queryItems.size(), row.query.size());
        for (const QByteArray& name : row.present)
            EXPECT_TRUE(request.hasHeader(name)) << name.constData();
        for (const QByteArray& name : row.absent)
            EXPECT_FALSE(request.hasHeader(name)) << name.constData();
        if (row.body)
            EXPECT_EQ(endpointJson(request.body), endpointJson(*row.body)) << request.body.constData();
        else
            EXPECT_TRUE(request.body.isEmpty()) << request.body.constData();
        EXPECT_EQ(failure, row.error);
        EXPECT_EQ(result, row.result);
    }

    void runRefused(Family& family, const RefusedRow<Family>& row)
    {
        SCOPED_TRACE(row.name);
        const qsizetype before = crm.requests().size();
        EXPECT_EQ(failureOf(row.call(family)).kind(), APIError::Kind::invalidURL);
        EXPECT_EQ(crm.requests().size(), before);
    }
};

} // namespace talvo::net::testing
