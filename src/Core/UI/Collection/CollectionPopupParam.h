#pragma once
// How the collection popup opens: with the search keyboard up or not.
class CollectionPopupParam {
public:
    bool ShowKeyboard = false;
};
