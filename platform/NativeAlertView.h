#pragma once

#include "engine/base/Ref.h"

#include <string>

class NativeAlertView;

// The button the player chose in a native alert, on the engine thread.
class NativeAlertViewDelegate {
public:
    virtual void clickedAlertViewAtButtonIndex(NativeAlertView* alert, int buttonIndex) = 0;

protected:
    ~NativeAlertViewDelegate() = default;
};

// A native alert dialog, up from creation until the player answers. The
// dialog holds the alert alive until then (the creator need not), and a
// newer alert takes over the dialog, since the Java side shows one at a time.
class NativeAlertView : public engine::Ref, public NativeAlertViewDelegate {
public:
    ~NativeAlertView() override;

    static NativeAlertView* createWithTitlesAndDelegate(const std::string& title, const std::string& message,
                                                        const std::string& first, const std::string& second,
                                                        const std::string& third, NativeAlertViewDelegate* delegate);
    virtual bool initWithTitlesAndDelegate(const std::string& title, const std::string& message,
                                           const std::string& first, const std::string& second,
                                           const std::string& third, NativeAlertViewDelegate* delegate);

    // The Java answer arrives with a null alert; this alert is the one meant.
    void clickedAlertViewAtButtonIndex(NativeAlertView* alert, int buttonIndex) override;
    // The dialog is already up.
    void show();

private:
    NativeAlertView() = default;

    NativeAlertViewDelegate* delegate_ = nullptr;
};
