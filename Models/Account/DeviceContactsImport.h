#pragma once

// A batch of address-book entries sent for import into the CRM, and the
// service's count of what it did with them. The answer reads leniently: only
// a value that is not an object fails it.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// One entry as the address book holds it; sent unchanged.
struct DeviceContactPayload {
    std::optional<QString> givenName;
    std::optional<QString> familyName;
    std::optional<QString> organization;
    std::optional<QString> jobTitle;
    QStringList emails; // left out when empty
    QStringList phones; // left out when empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.givenName, "givenName");
        v(r.familyName, "familyName");
        v(r.organization, "organization");
        v(r.jobTitle, "jobTitle");
        v(r.emails, "emails", Field::optional | Field::omitEmpty);
        v(r.phones, "phones", Field::optional | Field::omitEmpty);
    }
    friend bool operator==(const DeviceContactPayload&, const DeviceContactPayload&) = default;
};

struct DeviceContactsImportRequest {
    // How many entries one request is meant to carry; encoding does not enforce it.
    static constexpr int maxContactsPerRequest = 500;

    QList<DeviceContactPayload> contacts;
    std::optional<QString> listName; // left out when empty
    std::optional<QString> vertical; // left out when empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contacts, "contacts");
        v(r.listName, "listName", Field::emptyIsAbsent | Field::omitEmpty);
        v(r.vertical, "vertical", Field::emptyIsAbsent | Field::omitEmpty);
    }
    friend bool operator==(const DeviceContactsImportRequest&, const DeviceContactsImportRequest&) = default;
};

struct DeviceContactsImportRowError {
    qint64 index = -1; // position in the request's `contacts`; -1 when the service named none
    QString message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.index, "index", Field::optional | Field::lenient | Field::decodeOnly);
        v(r.message, "message", Field::optional | Field::lenient | Field::decodeOnly);
    }
    friend bool operator==(const DeviceContactsImportRowError&, const DeviceContactsImportRowError&) = default;
};

struct DeviceContactsImportResult {
    qint64 created = 0;
    qint64 updated = 0;
    qint64 skipped = 0;
    qint64 failed = 0;
    std::optional<QString> listId;
    QList<DeviceContactsImportRowError> errors;
    // Where the service stopped, as a position in the request's `contacts`; absent when it handled all.
    std::optional<qint64> resumeFromIndex;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.created, "created", Field::optional | Field::lenient | Field::decodeOnly);
        v(r.updated, "updated", Field::optional | Field::lenient | Field::decodeOnly);
        v(r.skipped, "skipped", Field::optional | Field::lenient | Field::decodeOnly);
        v(r.failed, "failed", Field::optional | Field::lenient | Field::decodeOnly);
        v(r.listId, "listId", Field::lenient | Field::decodeOnly);
        v(r.errors, "errors", Field::optional | Field::lenient | Field::decodeOnly | ListCoding::wholeOrEmpty);
        v(r.resumeFromIndex, "resumeFromIndex", Field::lenient | Field::decodeOnly);
    }
    friend bool operator==(const DeviceContactsImportResult&, const DeviceContactsImportResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DeviceContactPayload)
TALVO_DECLARE_JSON_CODEC(talvo::models::DeviceContactsImportRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::DeviceContactsImportRowError)
TALVO_DECLARE_JSON_CODEC(talvo::models::DeviceContactsImportResult)
