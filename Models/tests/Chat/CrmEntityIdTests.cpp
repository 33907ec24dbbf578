/*
 * Checks which texts pass as a CRM entity id and what the error for a refused one carries. The
 * first test runs a table through isValid and, for accepted rows, through validate. The second
 * catches the exception from validate under two workspace locales, so its outcome depends on the
 * locale set just before.
 */
#include "Models/Chat/CrmEntityId.h"
#include "Models/Common/ModelLocalization.h"

#include "../Account/AccountTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(CrmEntityIdRule, WholeTextOfPermittedCharacters)
{
    // The first character must be a letter or digit, while _ . : and - may follow; 128 characters
    // pass and 129 fail. The rows ending in a newline matter because $ in a regular expression can
    // match before a final newline.
    const struct {
        QString text;
        bool valid;
    } rows[] = {
        {QString(), false},
        {QStringLiteral("a"), true},
        {QStringLiteral("7"), true},
        {QString(128, QLatin1Char('x')), true},
        {QString(129, QLatin1Char('x')), false},
        {QStringLiteral("_a"), false},
        {QStringLiteral(".a"), false},
        {QStringLiteral(":a"), false},
        {QStringLiteral("-a"), false},
        {QStringLiteral("a_.:-b"), true},
        {QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), true},
        {QStringLiteral("deal 1"), false},
        {QStringLiteral(" deal1"), false},
        {QStringLiteral("deals/1"), false},
        {QStringLiteral("a@b"), false},
        {QStringLiteral("caffè"), false},
        {QStringLiteral("deal1\n"), false},
        {QStringLiteral("deal1\r\n"), false},
        {QStringLiteral("\ndeal1"), false},
        {QStringLiteral("Deal1"), true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CrmEntityId::isValid(row.text), row.valid) << row.text.toStdString();
        if (row.valid) {
            EXPECT_EQ(CrmEntityId::validate(row.text), row.text);
        }
    }
}

class CrmEntityIdError : public talvo::models::testing::WorkspaceLanguageTest {};

TEST_F(CrmEntityIdError, CarriesTheTextAndDescribesItselfInTheWorkspaceLanguage)
{
    const QString refused = QStringLiteral("abc\n");
    const struct {
        const char* locale;
        const char* description;
    } rows[] = {
        {"en-US", "The proposal contains an invalid identifier: it was not run."},
        {"it-IT", "La proposta contiene un identificativo non valido: non è stata eseguita."},
    };
    for (const auto& row : rows) {
        // Set before validate so that the description read in the handler is in the row's
        // language.
        ModelLocalization::useWorkspaceLocale(QString::fromUtf8(row.locale));
        try {
            CrmEntityId::validate(refused);
            // Reached only when validate returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const InvalidEntityIdError& error) {
            EXPECT_EQ(error.value(), refused);
            EXPECT_EQ(error, InvalidEntityIdError(refused));
            EXPECT_EQ(error.description(), QString::fromUtf8(row.description)) << row.locale;
        }
    }
}
