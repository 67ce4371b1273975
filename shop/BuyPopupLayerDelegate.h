#pragma once

// Told what the buy popup did, in the order listed.
class BuyPopupLayerDelegate {
public:
    // The panel reached its place.
    virtual void buyPopupLayerDidAppear() = 0;
    // The popup is about to leave its parent; drop any pointer to it now.
    virtual void buyPopupLayerDidDisappear() = 0;
    virtual void buyPopupLayerAcceptPressed() = 0;
    // Also the single button of a message popup.
    virtual void buyPopupLayerDiscardPressed() = 0;

protected:
    BuyPopupLayerDelegate() = default;
};
