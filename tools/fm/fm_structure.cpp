/*
 * Turns a configuration's routing into text: a formula such as "(1 → 2) + 3" or words such as "1
 * modulates 2; 3 added". TreeOf replays the passes into a tree of Nodes, which Formula and Words
 * then walk recursively. FmOperatorsInUse and FmOperatorModulated read the routing directly,
 * without a tree. A configuration that has no routing gives an empty text, 0 or false.
 */
#include "tools/fm/fm_structure.h"

#include "tools/fm/fm_configuration_ids.h"

#include <algorithm>
#include <vector>

namespace {

// What the range holds after some passes: one operator's output, an
// operator modulated by what was there (`source`), or a sum of terms.
struct Node {
    enum Kind { Leaf, Chain, Sum } kind = Leaf;
    uint32_t number = 0;     // Leaf, Chain: the operator whose output it is
    std::vector<Node> parts; // Chain: the source; Sum: the terms
    // A chain counts as its last operator, so 1 → 3 sorts as 3.
    uint32_t Output() const { return kind == Sum ? parts.front().Output() : number; }
};

// Configurations count from 1 and rows from 0; without the lower bound, 0 would wrap to a huge
// index.
const FmRouting* RoutingOf(uint32_t configuration) {
    return configuration >= 1 && configuration <= kFmConfigurationCount
               ? &kFmRoutings[configuration - 1]
               : nullptr;
}

// The passes in order, as the renderer runs them, build the tree.
Node TreeOf(const FmRouting& routing) {
    Node held;
    for (uint32_t i = 0; i < routing.passCount && i < 4; ++i) {
        const FmRoutingPass& pass = routing.passes[i];
        Node leaf;
        leaf.number = pass.operatorNumber;
        if (pass.way == kFmPassFirst) {
            held = leaf;
        } else if (pass.way == kFmPassModulated) {
            // All that is held so far becomes the source, so a sum modulates as one: 1 + 2, then 3
            // modulated, gives (1 + 2) → 3.
            Node chain;
            chain.kind = Node::Chain;
            chain.number = pass.operatorNumber;
            chain.parts.push_back(held);
            held = chain;
        } else {
            // An existing sum takes the new term directly, so 1 + 2 + 3 stays one flat list and no
            // sum is a term of another.
            if (held.kind != Node::Sum) {
                Node sum;
                sum.kind = Node::Sum;
                sum.parts.push_back(held);
                held = sum;
            }
            held.parts.push_back(leaf);
        }
        // Passes 1, then 3 modulated, then 2 added give 2 + (1 → 3), although the chain was held
        // first.
        if (held.kind == Node::Sum) {
            // Terms in the order of the operators that reach the sum.
            std::stable_sort(held.parts.begin(), held.parts.end(),
                             [](const Node& a, const Node& b) { return a.Output() < b.Output(); });
        }
    }
    return held;
}

std::string Formula(const Node& node, bool inSum) {
    switch (node.kind) {
    case Node::Leaf:
        return std::to_string(node.number);
    case Node::Chain: {
        const Node& source = node.parts.front();
        const std::string text = (source.kind == Node::Sum ? "(" + Formula(source, false) + ")"
                                                           : Formula(source, false)) +
                                 " → " + std::to_string(node.number);
        // Without the brackets, (1 → 2) + 3 would read as 1 modulating a sum.
        return inSum ? "(" + text + ")" : text;
    }
    case Node::Sum: {
        std::string text;
        for (const Node& part : node.parts) {
            text += (text.empty() ? "" : " + ") + Formula(part, true);
        }
        return text;
    }
    }
    return "";
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // The first item is tested before the last, so a single one gets no "and"; three give "1,
        // 2 and 3".
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

std::string Words(const Node& node) {
    switch (node.kind) {
    case Node::Leaf:
        return std::to_string(node.number) + " alone";
    case Node::Chain: {
        const Node& source = node.parts.front();
        const std::string to = std::to_string(node.number);
        if (source.kind == Node::Leaf) {
            return std::to_string(source.number) + " modulates " + to;
        }
        if (source.kind == Node::Sum) {
            return Words(source) + " modulate " + to;
        }
        // The source is itself a chain here: "1 modulates 2, which modulates 3".
        return Words(source) + ", which modulates " + to;
    }
    case Node::Sum: {
        std::vector<std::string> leaves;
        std::string chains;
        for (const Node& part : node.parts) {
            if (part.kind == Node::Leaf) {
                leaves.push_back(std::to_string(part.number));
            } else {
                chains += (chains.empty() ? "" : "; ") + Words(part);
            }
        }
        if (chains.empty()) {
            return Listed(leaves) + " summed";
        }
        // There is at least one leaf here: TreeOf appends only leaves to a sum, so only the term
        // that it started from can be a chain.
        return chains + "; " + Listed(leaves) + " added";
    }
    }
    return "";
}

} // namespace

std::string FmStructureText(uint32_t configuration) {
    const FmRouting* routing = RoutingOf(configuration);
    return routing != nullptr ? Formula(TreeOf(*routing), false) : "";
}

std::string FmStructureWords(uint32_t configuration) {
    const FmRouting* routing = RoutingOf(configuration);
    return routing != nullptr ? Words(TreeOf(*routing)) : "";
}

// Outside the table this gives 0, where OperatorsInUse gives 1 or 4.
uint32_t FmOperatorsInUse(uint32_t configuration) {
    const FmRouting* routing = RoutingOf(configuration);
    return routing != nullptr ? routing->passCount : 0;
}

bool FmOperatorModulated(uint32_t configuration, uint32_t number) {
    const FmRouting* routing = RoutingOf(configuration);
    if (routing == nullptr) {
        return false;
    }
    // The operator's own pass says it: each operator in use has one.
    for (uint32_t i = 0; i < routing->passCount && i < 4; ++i) {
        if (routing->passes[i].operatorNumber == number) {
            return routing->passes[i].way == kFmPassModulated;
        }
    }
    // An operator that the configuration does not use reads the same as an unmodulated one.
    return false;
}
