#pragma once

#include <string>
#include <string_view>

// Builds indented source text for the code generators of the authoring tools.
class ClassStringAssembler {
public:
    int indents = 0;
    std::string value;

    explicit ClassStringAssembler(int indent = 0);

    void Add(std::string_view text);
    void Break();
    void Indent();
    void Undent();
    // Writes a line at the current depth; a closing bracket first lowers the depth, an opening one
    // raises it for the lines that follow.
    void AddLine(std::string_view text);
    void AddHeader(std::string_view source, std::string_view instructions);
};
