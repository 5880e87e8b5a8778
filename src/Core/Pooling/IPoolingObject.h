#pragma once
// Marks anything that may be kept in a pool.

class IPoolingObject {
public:
    virtual ~IPoolingObject() = default;
};
