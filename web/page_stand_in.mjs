// A stand-in for the little of a browser's page that the view uses to make its window (elements, their attributes,
// styles and text, the font set), so that the build runs the view's own code under node to draw the window's first
// frame (make_first_frame.mjs). It lays nothing out and draws nothing: the view's captions are measured from the
// page's font files, and the rest of the window is placed by its styles.

// An element's style: its declarations in the order they were set, read and written as the page's are (cssText,
// setProperty, or a property by its camel-case name).
function styleDeclaration() {
  const declarations = new Map();
  const kebab = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
  const set = (property, value) => {
    if (value === '' || value === null || value === undefined) declarations.delete(property);
    else declarations.set(property, String(value));
  };
  const own = {
    setProperty: (property, value) => set(property, value),
    removeProperty: (property) => declarations.delete(property),
    getPropertyValue: (property) => declarations.get(property) ?? '',
    get length() {
      return declarations.size;
    },
    get cssText() {
      return [...declarations].map(([property, value]) => `${property}: ${value};`).join(' ');
    },
    set cssText(text) {
      declarations.clear();
      for (const declaration of text.split(';')) {
        const colon = declaration.indexOf(':');
        if (colon > 0) set(declaration.slice(0, colon).trim(), declaration.slice(colon + 1).trim());
      }
    },
  };
  return new Proxy(own, {
    get: (target, name) => (name in target ? target[name] : declarations.get(kebab(String(name))) ?? ''),
    set: (target, name, value) => {
      if (name === 'cssText') target.cssText = value;
      else set(kebab(String(name)), value);
      return true;
    },
  });
}

class Node {
  constructor() {
    this.childNodes = [];
    this.parentNode = null;
  }

  get parentElement() {
    return this.parentNode instanceof Element ? this.parentNode : null;
  }

  get children() {
    return this.childNodes.filter((node) => node instanceof Element);
  }

  get firstElementChild() {
    return this.children[0] ?? null;
  }

  get textContent() {
    return this.childNodes.map((node) => node.textContent).join('');
  }

  set textContent(text) {
    this.replaceChildren(...(text === '' ? [] : [String(text)]));
  }

  append(...nodes) {
    for (const node of nodes) {
      if (node instanceof DocumentFragment) {
        this.append(...node.childNodes);
        continue;
      }
      const child = typeof node === 'string' ? new Text(node) : node;
      child.remove();
      child.parentNode = this;
      this.childNodes.push(child);
    }
  }

  replaceChildren(...nodes) {
    for (const child of [...this.childNodes]) child.remove();
    this.append(...nodes);
  }

  remove() {
    if (this.parentNode === null) return;
    const siblings = this.parentNode.childNodes;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }

  contains(node) {
    for (let at = node; at; at = at.parentNode) if (at === this) return true;
    return false;
  }

  // Every element under this one, in the order of the markup.
  * descendants() {
    for (const child of this.children) {
      yield child;
      yield* child.descendants();
    }
  }

  addEventListener() {}

  removeEventListener() {}

  dispatchEvent() {
    return true;
  }
}

class Text extends Node {
  constructor(data) {
    super();
    this.data = data;
  }

  get textContent() {
    return this.data;
  }
}

class DocumentFragment extends Node {}

// The attributes the view sets as properties, by the name each has in the markup.
const reflected = { id: 'id', className: 'class', type: 'type', autocomplete: 'autocomplete' };

class Element extends Node {
  constructor(tagName) {
    super();
    this.tagName = tagName.toUpperCase();
    this.attributes = new Map();
    this.style = styleDeclaration();
    // A box's text as the player sees it, which the markup keeps only as its first value.
    this.value = '';
    const attributes = this.attributes;
    const dataName = (name) => `data-${String(name).replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`)}`;
    this.dataset = new Proxy({}, {
      get: (target, name) => attributes.get(dataName(name)),
      set: (target, name, value) => {
        attributes.set(dataName(name), String(value));
        return true;
      },
      has: (target, name) => attributes.has(dataName(name)),
      deleteProperty: (target, name) => attributes.delete(dataName(name)),
    });
    for (const [property, attribute] of Object.entries(reflected)) {
      Object.defineProperty(this, property, {
        get: () => attributes.get(attribute) ?? '',
        set: (value) => attributes.set(attribute, String(value)),
      });
    }
  }

  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }

  getAttribute(name) {
    return this.attributes.get(name) ?? null;
  }

  hasAttribute(name) {
    return this.attributes.has(name);
  }

  removeAttribute(name) {
    this.attributes.delete(name);
  }

  get hidden() {
    return this.attributes.has('hidden');
  }

  set hidden(hidden) {
    if (hidden) this.attributes.set('hidden', '');
    else this.attributes.delete('hidden');
  }

  set tabIndex(index) {
    this.attributes.set('tabindex', String(index));
  }

  set spellcheck(checked) {
    this.attributes.set('spellcheck', String(Boolean(checked)));
  }

  focus() {}

  // The elements under this one that have the attribute `[name]` or the tag `name`: the only selectors used here.
  querySelectorAll(selector) {
    const attribute = /^\[([\w-]+)\]$/.exec(selector)?.[1];
    return [...this.descendants()].filter((element) =>
      (attribute !== undefined ? element.attributes.has(attribute) : element.tagName === selector.toUpperCase()));
  }
}

// The page: its body, with the window's empty form in it, and a font set whose faces all count as loaded, since the
// captions are measured from the font files themselves.
export class PageStandIn {
  constructor() {
    this.body = new Element('body');
    this.documentElement = new Element('html');
    this.title = '';
    this.activeElement = null;
    this.form = new Element('main');
    this.form.id = 'form';
    this.form.hidden = true;
    this.body.append(this.form);
    this.fonts = {
      ready: Promise.resolve(),
      load: async () => [],
      check: () => true,
      addEventListener() {},
    };
  }

  createElement(tagName) {
    return new Element(tagName);
  }

  createDocumentFragment() {
    return new DocumentFragment();
  }

  getElementById(id) {
    return [...this.body.descendants()].find((element) => element.id === id) ?? null;
  }

  addEventListener() {}
}

// The markup of an element and all under it, as a page writes it.
const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\u00a0': '&nbsp;' };
export function markupOf(node) {
  if (node instanceof Text) return node.data.replace(/[&<>\u00a0]/g, (c) => escapes[c]);
  const tag = node.tagName.toLowerCase();
  const attributes = [...node.attributes].map(([name, value]) => ` ${name}="${value.replace(/[&"\u00a0]/g, (c) => escapes[c])}"`);
  const open = `<${tag}${attributes.join('')}>`;
  if (tag === 'input') return open;
  return `${open}${node.childNodes.map(markupOf).join('')}</${tag}>`;
}
