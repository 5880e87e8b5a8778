#pragma once
// Published once after every answered combination.
#include <memory>
#include <utility>
#include <vector>

#include "Service/Combinations/CombinationResult.h"
#include "Service/Elements/Element.h"

struct MergeSignal {
    MergeSignal(::CombinationResult combinationResult, std::shared_ptr<Element> resultElement,
                std::vector<std::shared_ptr<Element>> parents, bool isFirstEver)
        : CombinationResult(combinationResult), ResultElement(std::move(resultElement)),
          Parents(std::move(parents)), IsFirstEver(isFirstEver) {}

    const ::CombinationResult CombinationResult;
    // May be null when the outcome is Nothing.
    const std::shared_ptr<Element> ResultElement;
    const std::vector<std::shared_ptr<Element>> Parents;
    // The result is new to the whole game.
    const bool IsFirstEver;
};
