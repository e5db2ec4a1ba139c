#pragma once
// Multicast event: handlers are added and removed by the id that Add returns.
// Raising iterates over a snapshot, so handlers may add or remove handlers.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void Remove(Id id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [id, h] : snapshot) h(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    std::vector<std::pair<Id, Handler>> handlers_;
    Id nextId_ = 0;
};

}  // namespace platform
