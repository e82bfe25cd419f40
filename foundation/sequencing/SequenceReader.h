#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

// Matches the most recent values against a target sequence (a key combination, a button pattern).
template<typename T> class SequenceReader {
public:
    explicit SequenceReader(std::vector<T> targetSequence)
        : _targetSequence(std::move(targetSequence))
    {
    }

    // Appends the value; once as many values as the target are held, the oldest are dropped and the
    // held values are compared with the target in order.
    void Add(T value)
    {
        _currentSequence.push_back(std::move(value));
        if (_currentSequence.size() < _targetSequence.size())
            return;
        while (_currentSequence.size() > _targetSequence.size())
            _currentSequence.pop_front();
        _isComplete = std::equal(_currentSequence.begin(), _currentSequence.end(), _targetSequence.begin());
    }

    bool IsComplete() const { return _isComplete; }

private:
    std::deque<T> _currentSequence;
    std::vector<T> _targetSequence;
    bool _isComplete = false;
};
