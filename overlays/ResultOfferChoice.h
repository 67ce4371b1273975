#pragma once

// Which free offer the result screen shows.
enum class ResultOfferChoice { None, Video, Share, Invite, ShareOrInvite };

// On a share turn the social offers come before the video; otherwise a
// ready video comes first. Both social offers allowed: either, at random.
ResultOfferChoice chooseResultOffer(bool shareTurn, bool videoPossible, bool mayShare, bool mayInvite);
