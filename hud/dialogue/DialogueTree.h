#pragma once

#include <optional>
#include <string>
#include <vector>

// The nodes (term keys) of one running dialogue, in table order, and the one to show next.
class DialogueTree {
public:
    explicit DialogueTree(std::vector<std::string> nodes)
        : _nodes(std::move(nodes))
    {
    }

    bool IsValid() const { return !_nodes.empty(); }
    // The key at the index, or none once the index has passed the last node.
    std::optional<std::string> CurrentNode() const
    {
        if (_index < 0 || _index >= static_cast<int>(_nodes.size()))
            return std::nullopt;
        return _nodes[static_cast<std::size_t>(_index)];
    }
    void Continue() { ++_index; }
    const std::vector<std::string>& Nodes() const { return _nodes; }

private:
    int _index = 0;
    std::vector<std::string> _nodes;
};
