#pragma once
// The base of a list view's rows: the root widget of a row template, bound to
// one data item. UpdateElementData must be safe to run again and again for
// the same item: every refresh runs it.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"

template <class T>
struct ListItemTraits {
    static bool IsEmpty(const T&) { return false; }
};
template <class X>
struct ListItemTraits<std::shared_ptr<X>> {
    static bool IsEmpty(const std::shared_ptr<X>& item) { return item == nullptr; }
};

class ListViewAbstract;

template <class T>
class ListElement : public engine::Panel {
public:
    explicit ListElement(std::string widgetName = "ListElement") : engine::Panel(std::move(widgetName)) {
        color = {0, 0, 0, 0};
        raycastTarget = false;
    }

    T Element{};
    int32_t listViewIndex = 0;
    ListViewAbstract* Parent = nullptr;

    bool IsBound() const { return bound_; }

    // Binds the row at its first call, refreshes it for the bound item;
    // another item changes nothing.
    void UpdateElement(const T& item) {
        const bool empty = ListItemTraits<T>::IsEmpty(item);
        if (empty) engine::Log::Error("1 UpdateElement why element is null");
        if (!bound_) {
            Element = item;
            bound_ = !empty;
            OnSetupElementData();
            if (!empty)
                UpdateElementData(item);
            else
                engine::Log::Error("UpdateElement why element is null");
        }
        if ((bound_ || empty) && Element == item) {
            if (!empty)
                UpdateElementData(item);
            else
                engine::Log::Error("2 UpdateElement why element is null");
        }
    }
    void DespawnElement() {
        OnDespawnElementData();
        Element = T{};
        bound_ = false;
    }

    virtual void UpdateElementData(const T& item) = 0;
    // Undoes the set-up (event subscriptions and the like).
    virtual void OnDespawnElementData() {}
    // One-time set-up at the first binding.
    virtual void OnSetupElementData() {}
    // The row's content height, for lists that report theirs.
    virtual float GetCustomSizeY() {
        engine::Log::Warning("GetCustomSizeY vase return 0");
        return 0;
    }

private:
    bool bound_ = false;
};
