// The window's one wait on a plain frame: a close asked while the work runs
// cancels the work and waits for the command to return.

#include "WindowWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Counts the closes that got past the wait; none of them destroys it.
class CountingFrame : public wxFrame {
public:
    CountingFrame() : wxFrame(nullptr, wxID_ANY, "wait") {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (wait.PutOffClose(event))
                return;
            ++carriedOut;
            if (event.CanVeto())
                event.Veto();
        });
    }

    dxWindowWait wait{*this};
    int carriedOut = 0;
};

class WindowWaitTest : public ::testing::Test {
protected:
    void TearDown() override { frame->Destroy(); }

    // Runs work under the wait that asks the frame to close (forced or not)
    // at the first poll and ends once canceled.
    void WaitAndClose(bool force) {
        frame->wait.Run(
            "Work", "", 10, [this] { canceled = true; },
            [this, force](int&, wxString&) {
                if (!asked) {
                    asked = true;
                    frame->Close(force);
                }
                return canceled || force;
            });
    }

    CountingFrame* frame = new CountingFrame;
    bool asked = false;
    bool canceled = false;
};

} // namespace

TEST_F(WindowWaitTest, ACloseDuringTheWaitCancelsItAndComesOnceTheCommandReturned) {
    frame->wait.RunCommand([this] {
        WaitAndClose(false);
        EXPECT_TRUE(canceled);
        EXPECT_FALSE(frame->wait.IsWaiting());
        EXPECT_TRUE(frame->wait.IsClosing());
        EXPECT_EQ(frame->carriedOut, 0);
    });
    EXPECT_EQ(frame->carriedOut, 1);
    EXPECT_FALSE(frame->wait.IsClosing()) << "a close refused then would hold the next command";

    frame->wait.RunCommand([] {});
    EXPECT_EQ(frame->carriedOut, 1);
}

TEST_F(WindowWaitTest, ACloseThatCannotBeRefusedIsNotPutOff) {
    frame->wait.RunCommand([this] { WaitAndClose(true); });
    EXPECT_FALSE(canceled);
    EXPECT_EQ(frame->carriedOut, 1);
    EXPECT_FALSE(frame->wait.IsClosing());
}
