#pragma once
// The history popup's factories: the popup, its rows and the rows' positions, each from its template.
namespace Platform {
class DiContainer;
}

void BindHistoryPopup(Platform::DiContainer& container);
