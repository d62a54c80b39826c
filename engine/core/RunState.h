#pragma once
// Class-wide game state that lives in the run. A `RunSlot<T>` reads like a `T*` (the game's
// `X::single`) and a `RunValue<T>` like a `T` (a class-wide price, list or event), but their
// values are kept by the current `Runtime`: a new run starts with nullptr and each value's
// initial one, as a new process would, and nothing needs resetting by hand.
//
// The slot objects themselves are constants (`static constexpr`), so the game holds no
// writable static data of its own; each one's address is its key in the run.
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

// The run's values of every RunSlot and RunValue, made on first use.
class RunState : public Service {
public:
    ~RunState() override;

    template <typename T, typename Make>
    T& Get(const void* key, Make&& make) {
        std::lock_guard lock(mutex_);
        auto it = cells_.find(key);
        if (it != cells_.end()) return *static_cast<T*>(it->second);
        auto cell = std::make_unique<Typed<T>>(key, make);
        T* value = &cell->value;
        order_.push_back(std::move(cell));
        cells_.emplace(key, value);
        return *value;
    }

private:
    struct Cell {
        explicit Cell(const void* k) : key(k) {}
        virtual ~Cell() = default;
        const void* key;
    };
    template <typename T>
    struct Typed : Cell {
        template <typename Make>
        Typed(const void* k, Make& make) : Cell(k), value(make()) {}
        T value;
    };
    std::recursive_mutex mutex_;
    std::unordered_map<const void*, void*> cells_;
    std::vector<std::unique_ptr<Cell>> order_;  // destroyed newest first
};

// A class-wide instance pointer kept by the run: `X::single = this`, `if (X::single)`,
// `X::single->Play()` read as they would with a plain pointer.
template <typename T>
class RunSlot {
public:
    constexpr RunSlot() = default;
    RunSlot(const RunSlot&) = delete;
    RunSlot& operator=(const RunSlot&) = delete;

    // The run's pointer, to read or write.
    T*& ref() const {
        return Runtime::Current().Service<RunState>().template Get<T*>(this, [] { return static_cast<T*>(nullptr); });
    }
    T* get() const { return ref(); }
    operator T*() const { return ref(); }
    T* operator->() const { return ref(); }
    const RunSlot& operator=(T* p) const {
        ref() = p;
        return *this;
    }
    // A slot may also hold a derived class's instance.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    const RunSlot& operator=(U* p) const {
        ref() = p;
        return *this;
    }
    const RunSlot& operator=(std::nullptr_t) const {
        ref() = nullptr;
        return *this;
    }
};

namespace detail {
struct MakeDefault {};
}  // namespace detail

// Any other class-wide value kept by the run. `Init` is what the value starts from in each
// run: T itself for a plain value (a number, a flag, a vector of floats), or a literal that
// T is made from (`std::string_view` for a string); containers and events start empty.
template <typename T, typename Init = std::conditional_t<std::is_trivially_copyable_v<T> && std::is_copy_constructible_v<T>, T, detail::MakeDefault>>
class RunValue {
    static constexpr bool kSmartPointer = requires(T& t) {
        t.operator->();
        t.get();
        t.reset();
    };
    static constexpr bool kPointerLike = kSmartPointer || std::is_pointer_v<T>;

public:
    constexpr RunValue()
        requires std::is_default_constructible_v<Init>
    = default;
    template <typename... A>
    constexpr explicit(sizeof...(A) != 1) RunValue(A&&... init)
        requires std::is_constructible_v<Init, A...>
        : init_(std::forward<A>(init)...) {}
    RunValue(const RunValue&) = delete;
    RunValue& operator=(const RunValue&) = delete;

    T& value() const {
        return Runtime::Current().Service<RunState>().template Get<T>(this, [this] {
            if constexpr (std::is_same_v<Init, detail::MakeDefault>)
                return T{};
            else
                return T(init_);
        });
    }
    operator T&() const { return value(); }
    // What T converts to (a string to a view or a path), in one step.
    template <typename U>
        requires(std::is_class_v<T> && !std::is_same_v<std::remove_cvref_t<U>, T> && std::is_convertible_v<T&, U>)
    operator U() const {
        return value();
    }
    explicit operator bool() const
        requires(std::is_class_v<T> && std::is_constructible_v<bool, T&>)
    {
        return static_cast<bool>(value());
    }
    // A pointer reads as one: `*` and `->` (and a smart pointer's `get()` and `reset()`)
    // reach what it points at, as they would without the wrapper. Anything else: `*` and
    // `->` reach the value.
    decltype(auto) operator*() const {
        if constexpr (kPointerLike)
            return *value();
        else
            return value();
    }
    decltype(auto) operator->() const {
        if constexpr (kPointerLike)
            return value();
        else
            return &value();
    }
    auto get() const
        requires kSmartPointer
    {
        return value().get();
    }
    void reset() const
        requires kSmartPointer
    {
        value().reset();
    }
    const RunValue& operator=(const T& v) const
        requires std::is_copy_assignable_v<T>
    {
        value() = v;
        return *this;
    }
    template <typename U>
        requires std::is_assignable_v<T&, U&&>
    const RunValue& operator=(U&& v) const {
        value() = std::forward<U>(v);
        return *this;
    }
    template <typename U>
    decltype(auto) operator[](U&& k) const {
        return value()[std::forward<U>(k)];
    }
    template <typename... A>
    decltype(auto) operator()(A&&... a) const
        requires std::is_invocable_v<T&, A...>
    {
        return value()(std::forward<A>(a)...);
    }
    auto begin() const
        requires requires(T& t) { t.begin(); }
    {
        return value().begin();
    }
    auto end() const
        requires requires(T& t) { t.end(); }
    {
        return value().end();
    }
    template <typename U>
    friend bool operator==(const RunValue& a, const U& b)
        requires(!std::is_same_v<U, RunValue> && requires(T& t, const U& u) { t == u; })
    {
        return a.value() == b;
    }
    template <typename OS>
    friend OS& operator<<(OS& os, const RunValue& v)
        requires requires(OS& o, T& t) { o << t; }
    {
        return os << v.value();
    }

private:
    Init init_{};
};

}  // namespace engine
