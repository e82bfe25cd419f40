/*
 * Assembles source text line by line in one string while tracking the bracket depth. AddLine does
 * the layout, and AddHeader goes through it, whereas Add and Break append raw text without
 * indentation.
 */
#include "foundation/utils/ClassStringAssembler.h"

ClassStringAssembler::ClassStringAssembler(int indent)
    : indents(indent)
{
}

void ClassStringAssembler::Add(std::string_view text) { value.append(text); }

void ClassStringAssembler::Break() { value.push_back('\n'); }

void ClassStringAssembler::Indent() { ++indents; }

void ClassStringAssembler::Undent() { --indents; }

void ClassStringAssembler::AddLine(std::string_view text)
{
    // Lowering before writing and raising afterwards lets "} else {" sit one level out and leave
    // the depth unchanged.
    if (!text.empty() && (text.front() == '}' || text.front() == ')' || text.front() == ']'))
        --indents;
    if (!value.empty())
        value.push_back('\n');
    // A negative depth must not reach the cast, where it would become a huge count.
    if (indents > 0)
        value.append(static_cast<std::size_t>(indents), '\t');
    value.append(text);
    if (!text.empty() && (text.back() == '{' || text.back() == '(' || text.back() == '['))
        ++indents;
}

void ClassStringAssembler::AddHeader(std::string_view source, std::string_view instructions)
{
    AddLine("/*");
    AddLine(" * GENERATED FILE - DO NOT CHANGE");
    AddLine(" * ------------------------------");
    AddLine(" * Generated using " + std::string(source));
    AddLine(" * To use: " + std::string(instructions));
    AddLine(" *");
    AddLine(" */");
    // Together with the newline that the next AddLine puts in front, this leaves one blank line
    // below the header.
    Break();
}
