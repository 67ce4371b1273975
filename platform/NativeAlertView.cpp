#include "platform/NativeAlertView.h"

#include "engine/base/RefPtr.h"
#include "platform/android/JavaBridge.h"

namespace {

// The alert whose dialog is up. Its creator usually keeps only the
// autoreleased pointer, so without this hold the answer would reach a
// deleted object.
// Never destroyed: an alert still up at exit must not outlive the bridge.
engine::RefPtr<NativeAlertView>& alertOnScreen() {
    static auto* alert = new engine::RefPtr<NativeAlertView>();
    return *alert;
}

} // namespace

NativeAlertView::~NativeAlertView() { forgetAlertReceiver(this); }

NativeAlertView* NativeAlertView::createWithTitlesAndDelegate(const std::string& title, const std::string& message,
                                                              const std::string& first, const std::string& second,
                                                              const std::string& third,
                                                              NativeAlertViewDelegate* delegate) {
    auto* alert = new NativeAlertView();
    if (!alert->initWithTitlesAndDelegate(title, message, first, second, third, delegate)) {
        delete alert;
        return nullptr;
    }
    alert->autorelease();
    return alert;
}

bool NativeAlertView::initWithTitlesAndDelegate(const std::string& title, const std::string& message,
                                                const std::string& first, const std::string& second,
                                                const std::string& third, NativeAlertViewDelegate* delegate) {
    delegate_ = delegate;
    alertOnScreen() = this;
    showAlertDialogAndroid(title.c_str(), message.c_str(), first.c_str(), second.c_str(), third.c_str(), this);
    return true;
}

void NativeAlertView::clickedAlertViewAtButtonIndex(NativeAlertView* /*alert*/, int buttonIndex) {
    // Held until the end of this call, whatever the delegate does meanwhile
    // (it may put up the next alert).
    engine::RefPtr<NativeAlertView> self = this;
    if (alertOnScreen().get() == this) alertOnScreen().reset();
    forgetAlertReceiver(this);
    if (delegate_) delegate_->clickedAlertViewAtButtonIndex(this, buttonIndex);
}

void NativeAlertView::show() {}
