#pragma once
// An SDK manager that is set up once, on first use, and remembers that it was.

namespace Mabble {

class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Mabble
