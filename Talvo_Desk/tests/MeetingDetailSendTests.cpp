// The detail view's send against the fake CRM service through the real
// delivery and store: the meeting leaves the claimed list before it is
// delivered and stays out of it whatever the outcome, and the view's message
// is the delivery's own stored error, or the generic one without it.

#include "DeliveryFixture.h"
#include "MeetingDetailFixture.h"

#include "Support/Texts.h"

#include <gtest/gtest.h>

namespace talvo::desk::delivery_tests {
namespace {

using detail_tests::FakeDetailEnvironment;

class DetailSendTest : public DeliveryTest {
protected:
    void TearDown() override
    {
        model.reset();
        DeliveryTest::TearDown();
    }

    MeetingDetailViewModel& show(const StoredMeetingPtr& meeting)
    {
        fake.realDelivery = [this](StoredMeetingPtr shown) -> QCoro::Task<bool> {
            // What the app's delivery saw of the claimed list when it started.
            claimedAtDelivery = fake.claimed;
            co_return co_await delivery->deliver(std::move(shown), context());
        };
        // The delivery's own pair, whose origin it records on the meeting.
        fake.pair = routing::BackendPair::production();
        fake.selected = routing::BackendKind::legacy;
        MeetingDetailViewModel::Dependencies deps;
        deps.environment = &fake;
        deps.store = store.get();
        deps.clock = &clock;
        deps.settings = settings.get();
        model = std::make_unique<MeetingDetailViewModel>(std::move(deps));
        model->setMeeting(meeting);
        return *model;
    }

    FakeDetailEnvironment fake;
    ::talvo::desk::testing::OwnAppSettings settings;
    std::unique_ptr<MeetingDetailViewModel> model;
    QSet<QString> claimedAtDelivery;
};

TEST_F(DetailSendTest, ADeliveredMeetingSaysSoAndLeftTheClaimedListFirst)
{
    StoredMeetingPtr meeting = addTextMeeting();
    fake.claimed = {meeting->id(), QStringLiteral("other")};
    show(meeting);
    talvo::testing::runToCompletion(model->actions()->runSendToCrm());
    EXPECT_EQ(claimedAtDelivery, QSet<QString>{QStringLiteral("other")});
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_EQ(onDisk().state, QStringLiteral("delivered"));
    ASSERT_TRUE(model->notices()->feedback().has_value());
    EXPECT_EQ(model->notices()->feedback()->text, text("mac.detail.sent"));
    EXPECT_FALSE(model->actions()->showsSendButton());
    EXPECT_TRUE(model->header()->showsOpenInCrm());
}

TEST_F(DetailSendTest, ARefusalShowsTheStoredErrorAndTheMeetingStaysUnclaimed)
{
    crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
        .reply(talvo::testing::FakeReply::json(500, R"({"error":"guasto"})"));
    StoredMeetingPtr meeting = addTextMeeting();
    fake.claimed = {meeting->id()};
    show(meeting);
    talvo::testing::runToCompletion(model->actions()->runSendToCrm());
    EXPECT_TRUE(fake.claimed.isEmpty());
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    ASSERT_TRUE(meeting->deliveryError().has_value());
    ASSERT_TRUE(model->notices()->feedback().has_value());
    EXPECT_EQ(model->notices()->feedback()->text, *meeting->deliveryError());
    EXPECT_EQ(model->notices()->feedback()->tone, designkit::CalloutTone::error);
    EXPECT_EQ(model->actions()->sendButtonTitle(), text("mac.finished.retrySend"));
}

TEST_F(DetailSendTest, ASignedOutRefusalWithoutErrorShowsTheGenericFailure)
{
    StoredMeetingPtr meeting = addTextMeeting();
    signedIn.reset();
    show(meeting);
    talvo::testing::runToCompletion(model->actions()->runSendToCrm());
    EXPECT_FALSE(meeting->deliveryError().has_value());
    ASSERT_TRUE(model->notices()->feedback().has_value());
    EXPECT_EQ(model->notices()->feedback()->text, text("mac.detail.sendFailed"));
    EXPECT_FALSE(model->actions()->isWorking());
}

} // namespace
} // namespace talvo::desk::delivery_tests
