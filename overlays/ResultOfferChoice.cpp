/*
 * Folds the two social permissions into one choice first, then ranks that choice against the video
 * by whose turn it is.
 */
#include "overlays/ResultOfferChoice.h"

namespace {

ResultOfferChoice socialOffer(bool mayShare, bool mayInvite) {
    if (mayShare && mayInvite) return ResultOfferChoice::ShareOrInvite;
    if (mayInvite) return ResultOfferChoice::Invite;
    if (mayShare) return ResultOfferChoice::Share;
    return ResultOfferChoice::None;
}

} // namespace

ResultOfferChoice chooseResultOffer(bool shareTurn, bool videoPossible, bool mayShare, bool mayInvite) {
    const ResultOfferChoice social = socialOffer(mayShare, mayInvite);
    if (shareTurn && social != ResultOfferChoice::None) return social;
    if (videoPossible) return ResultOfferChoice::Video;
    // Without a video the social offer stands even off its turn; None when neither social offer is
    // allowed.
    return social;
}
