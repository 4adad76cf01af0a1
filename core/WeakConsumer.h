#pragma once

#include <QObject>
#include <QPointer>
#include <concepts>
#include <cstddef>

// A consumer held weakly: once the object behind it is destroyed, get() gives null and
// whatever was meant for it is dropped.
template <typename Consumer> class WeakConsumer
{
public:
    template <typename T>
    requires std::derived_from<T, QObject> && std::derived_from<T, Consumer>
    void set(T *consumer)
    {
        m_object = consumer;
        m_consumer = consumer;
    }
    void set(std::nullptr_t)
    {
        m_object = nullptr;
        m_consumer = nullptr;
    }
    Consumer *get() const { return m_object ? m_consumer : nullptr; }

private:
    QPointer<QObject> m_object;
    Consumer *m_consumer = nullptr;
};
