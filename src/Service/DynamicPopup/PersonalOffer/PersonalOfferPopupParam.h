#pragma once
// The open parameter of one personal offer.
//
// A placeholder so that its signal can be declared now: the personal offers give it its members (the
// offer's definition, its store product and its end time) when they are built.
class PersonalOfferPopupParam {};
