#pragma once
// The range a scroll event reports: first and last index, both included.

class ScrollingEventArgs {
public:
    ScrollingEventArgs(int startIndex, int endIndex) : _startIndex(startIndex), _endIndex(endIndex) {}
    int StartIndex() const { return _startIndex; }
    int EndIndex() const { return _endIndex; }
    bool operator==(const ScrollingEventArgs&) const = default;

private:
    int _startIndex;
    int _endIndex;
};
