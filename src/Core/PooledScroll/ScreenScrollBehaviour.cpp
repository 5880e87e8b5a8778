/*
 * Holders and views come from two pools: the holder pool calls back into OnCreate, OnGet and
 * OnRelease here, and these fetch a view from the object pool or hand it back. Initialize has to
 * run first, because without an active holder Show and the scroll calls complete without doing
 * anything. ScrollNext, ScrollBack and ScrollTo all lead to ChangeTo, which keeps two holders in
 * use while a move plays and one afterwards.
 */
#include "Core/PooledScroll/ScreenScrollBehaviour.h"

#include "Platform/Scene/Scene.h"

void ScreenScrollBehaviour::Initialize(int count, std::shared_ptr<IScrollObjectPool> scrollObjectPool,
                                       int startIndex) {
    _objectPool = std::move(scrollObjectPool);
    _maxObjectsCount = count;
    _scrollCallbacks = SiblingInterface<IScrollCallbacks>::Find(Object(), &NullScrollCallbacks::Instance());
    _holderPool = std::make_unique<ObjectPool<ObjectHolder>>(*this);
    auto& container = Object().GetScene().CreateObject(ContainerName, &Transform());
    container.Transform().StretchToParent();
    _contentContainer = &container;
    // The object pool and the container must be set before this first holder is taken: OnGet draws
    // the view from the one and parents it under the other.
    _activeHolder = HolderFor(startIndex);
    _contentCalculated.Invoke();
}

ObjectHolder* ScreenScrollBehaviour::HolderFor(int index) {
    ObjectHolder* holder = _holderPool->Get();
    if (auto* view = holder->Transform()) view->SetAsFirstSibling();
    holder->Index = index;
    if (holder->Object) _objectPool->ReInitialize(index, *holder->Object);
    return holder;
}

IScrollableObject* ScreenScrollBehaviour::AsScrollable(const ObjectHolder& holder) {
    return dynamic_cast<IScrollableObject*>(holder.Object.Get());
}

void ScreenScrollBehaviour::Dispose() {
    if (_objectPool) _objectPool->Dispose();
    if (_holderPool) _holderPool->Dispose();
}

Platform::Task<> ScreenScrollBehaviour::Show(Platform::CancellationToken token) {
    if (!_activeHolder) return Platform::CompletedTask();
    auto* view = AsScrollable(*_activeHolder);
    if (!view) return Platform::CompletedTask();
    return Callbacks().OnOpen(*view, std::move(token));
}

Platform::Task<> ScreenScrollBehaviour::ScrollNext(Platform::CancellationToken token) {
    return ChangeTo(CurrentStartIndex() + 1, std::move(token));
}

Platform::Task<> ScreenScrollBehaviour::ScrollBack(Platform::CancellationToken token) {
    return ChangeTo(CurrentStartIndex() - 1, std::move(token));
}

Platform::Task<> ScreenScrollBehaviour::ScrollTo(int index, bool, Platform::CancellationToken token) {
    return ChangeTo(index, std::move(token));
}

Platform::Task<> ScreenScrollBehaviour::ChangeTo(int index, Platform::CancellationToken token) {
    if (!_activeHolder) co_return;
    const int shown = _activeHolder->Index;
    const bool toNext = shown < index;
    // With 5 items, ScrollNext from item 4 asks for 5 and is refused with toNext true; ScrollBack
    // from item 0 asks for -1 and is refused with toNext false.
    if (index < 0 || index >= _maxObjectsCount) {
        if (auto* view = AsScrollable(*_activeHolder)) {
            auto refusal = Callbacks().OnCantMove(toNext, *view, token);
            co_await refusal;
        }
        co_return;
    }
    _scrollStarted.Invoke(ScrollingEventArgs(shown, shown));
    ObjectHolder* next = HolderFor(index);
    auto* activeView = AsScrollable(*_activeHolder);
    auto* nextView = AsScrollable(*next);
    // If either view is missing or not scrollable, the swap below happens at once, without an
    // animation.
    if (activeView && nextView) {
        std::exception_ptr failure;
        try {
            auto move = Callbacks().OnMove(toNext, *activeView, *nextView, token);
            co_await move;
        } catch (...) {
            // A catch handler cannot contain co_await, so the error is kept and rethrown after the
            // checkpoint, once the new holder is back in the pool.
            failure = std::current_exception();
        }
        co_await Platform::Checkpoint(); // the scroll is gone
        if (failure) {
            _holderPool->Release(*next);
            std::rethrow_exception(failure);
        }
    }
    // The old view is released only now because the move animates both. _activeHolder changes
    // before the events, so a handler that reads CurrentStartIndex gets the new index.
    _holderPool->Release(*_activeHolder);
    _activeHolder = next;
    _scrollRangeChanged.Invoke(ScrollingEventArgs(index, index));
    _scrollEnded.Invoke(ScrollingEventArgs(index, index));
}

ObjectHolder* ScreenScrollBehaviour::OnCreate() {
    // The pool works with plain pointers; they stay valid as the vector grows because each holder
    // is allocated on its own.
    _holders.push_back(std::make_unique<ObjectHolder>());
    ObjectHolder* holder = _holders.back().get();
    OnGet(*holder);
    return holder;
}

void ScreenScrollBehaviour::OnGet(ObjectHolder& holder) {
    IPoolingGameObject* view = _objectPool ? _objectPool->Get() : nullptr;
    holder.Object = view;
    if (!view) return;
    if (_contentContainer) view->Transform().SetParent(&_contentContainer->Transform());
    // The pool hides what it parks; without callbacks nothing else would show the view again. The
    // new view is placed behind the shown one, so it stays out of sight until the swap.
    view->Transform().Object().SetActive(true);
}

void ScreenScrollBehaviour::OnRelease(ObjectHolder& holder) {
    if (holder.Object && _objectPool) _objectPool->Release(*holder.Object);
}

void ScreenScrollBehaviour::OnDispose(ObjectHolder&) {}
