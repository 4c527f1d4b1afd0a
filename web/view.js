// The page's view of the game: one element per control, mirrored from the core after every event, and no state of
// its own beyond the elements, the running interval and the sound device.
import createPorumea from './porumea.js';
import {
  askForFaces, drawLabelCaption, fontOf, forgetEarlyMeasures, forgetMeasures, measuresOf, setBoxText, useCore,
} from './captions.js';
import { stackedHeight, stackedStyle } from './fit.js';
import { nextTurn, takeTurns } from './turns.js';
import { followLinks } from './links.js';
import { workOffline } from './offline.js';

class View {
  // The core's window, `game`, as it describes itself (`win`) and its controls.
  // `takeEarlyEvents` gives what the player did on the page before the view listened.
  constructor(core, game, win, controls, form, takeEarlyEvents) {
    this.core = core;
    useCore(core);
    this.takeEarlyEvents = takeEarlyEvents;
    this.game = game;
    this.form = form;
    this.elements = [];
    this.timer = null;
    this.audio = null;
    // The labels hidden with a caption not yet laid out in lines, or laid out before its face arrived: they are laid
    // out when shown, so that the first frame waits only for what it shows.
    this.unlaid = new Set();

    // The core describes the window in pixels and CSS: places, colours and faces need no conversion here.
    document.title = win.caption;
    this.win = win;
    this.firstFocus = win.firstFocus;
    this.controls = controls;
    // What a screen reader was last given of each control; whether the board has had the focus, which tells the keys,
    // and the cell where Tab first enters it (1行1列, the first of the board's stop).
    this.spoken = controls.map((control) => control.spoken);
    this.keysTold = false;
    this.boardEntry = controls.find((control) => control.cell === 0)?.position;
  }

  // The window's elements, made in a few turns of the browser's, each short enough to keep the page answering.
  async build() {
    const { form, win } = this;
    // The window's own size, which the style sheet fits to the screen (and the printed sheet draws whole), and the
    // stack's height where its regions stand one under another.
    form.style.setProperty('--window-width', `${win.width}px`);
    form.style.setProperty('--window-height', `${win.height}px`);
    form.style.setProperty('--stacked-height', stackedHeight(win.regions));
    form.style.fontFamily = win.font.family;
    for (const control of this.controls) this.elements.push(this.create(control));
    await nextTurn();
    for (const control of this.controls) {
      if (this.elements[control.position] !== null) this.describe(control.position, control.spoken);
    }
    this.form.append(this.arranged());
    await nextTurn();
    this.attach();
  }

  // The window's elements as the page came with them, drawn as they stand after the window's Load: each is found by
  // the position the core gave its control. A hidden label's caption is laid out when it is shown, as one the view
  // made itself.
  adopt() {
    const { ControlKind } = this.core;
    this.elements = this.controls.map(() => null);
    for (const element of this.form.querySelectorAll('[data-position]')) {
      this.elements[Number(element.dataset.position)] = element;
    }
    for (const control of this.controls) {
      const element = this.elements[control.position];
      if (control.kind === ControlKind.Label.value && element.hidden && element.textContent !== '' &&
          element.firstElementChild?.className !== 'caption') {
        this.unlaid.add(control.position);
      }
    }
    this.attach();
  }

  // What the view keeps beside the elements, and its listeners.
  attach() {
    // The members of the two groups that are one tab stop each, by cell and by tile: the keys move between them.
    this.cells = [];
    this.tiles = [];
    for (const control of this.controls) {
      if ('cell' in control) this.cells[control.cell] = this.elements[control.position];
      if ('tile' in control) this.tiles[control.tile] = this.elements[control.position];
    }
    // The group that holds the board's cells, hidden from screen readers whole while the whole board changes.
    this.board = this.cells[0].parentElement;

    // A label's caption laid out before its face arrived is laid out again in it; the others stay as they are. A box
    // keeps what the core last wrote into it as it was fitted then, whatever the player has typed since, as on the
    // desktop.
    document.fonts.addEventListener('loadingdone', () => this.drawCaptions(false, forgetEarlyMeasures()));
    // What the window says as it happens, put into one polite live region out of sight; the message panel is only
    // read where it stands.
    this.announcer = document.createElement('div');
    this.announcer.id = 'announcement';
    this.announcer.className = 'announcement';
    this.announcer.setAttribute('role', 'status');
    this.announcer.setAttribute('aria-live', 'polite');
    document.body.append(this.announcer);
    this.timerPosition = this.controls.find((c) => c.role === this.core.ControlRole.Timer.value)?.position;
  }

  // The elements in the window's tab order, since the page moves the focus in the order of its elements: each stop
  // as it comes, the board's cells in one group, row by row, and the tiles in a radio group, each group one stop with
  // only its current member taking Tab; then the elements that take no focus, in drawing order. Each element keeps its
  // place in the drawing through its z-index. The whole window is an application, named by its title, as the desktop
  // window is to a screen reader: its keys go to the game, not to a screen reader's reading of the page.
  arranged() {
    const fragment = document.createDocumentFragment();
    const application = document.createElement('div');
    application.className = 'group';
    application.setAttribute('role', 'application');
    application.setAttribute('aria-label', this.win.caption);
    fragment.append(application);
    const stops = [];
    for (const control of this.controls) {
      if (this.elements[control.position] === null) continue;
      if (control.tabStop >= 0) (stops[control.tabStop] ??= []).push(control);
    }
    const group = (parent, role) => {
      const wrapper = document.createElement('div');
      wrapper.className = 'group';
      wrapper.setAttribute('role', role);
      parent.append(wrapper);
      return wrapper;
    };
    for (const members of stops.filter(Boolean)) {
      const elementOf = (control) => this.elements[control.position];
      if (members.length === 1) {
        application.append(elementOf(members[0]));
      } else if ('cell' in members[0]) {
        // Row by row, the answer cells after the play cells of their row, where they show in their place. The cells
        // are the desktop's buttons, not a table's cells: a screen reader entering the board says the cell first.
        const board = group(application, 'group');
        const answers = this.controls.filter((c) => 'answerCell' in c && this.elements[c.position] !== null);
        const rows = [];
        for (const control of [...members].sort((a, b) => a.cell - b.cell)) (rows[control.row] ??= []).push(control);
        for (const control of answers.sort((a, b) => a.answerCell - b.answerCell)) rows[control.row].push(control);
        for (const row of rows) board.append(...row.map(elementOf));
      } else {
        const tiles = group(application, 'radiogroup');
        for (const control of [...members].sort((a, b) => a.tile - b.tile)) tiles.append(elementOf(control));
      }
      if (members.length > 1) members.forEach((control, k) => { elementOf(control).tabIndex = k === 0 ? 0 : -1; });
    }
    for (const control of this.controls) {
      const element = this.elements[control.position];
      if (element !== null && element.parentNode === null) application.append(element);
    }
    return fragment;
  }

  // The window's Load runs before it is first shown, and stops the timer before any tick. Elements that came drawn
  // as they stand after it are not drawn again.
  load(drawn) {
    this.game.send(this.core.Event.Load, -1);
    this.sync(drawn);
  }

  // One listener of each kind for the whole window: each event goes to the control whose element it happened on.
  // What the player did on the drawn window before the view ran (start.js kept it) is carried out first, in order.
  listen() {
    const { form } = this;
    const controlOf = (event) => {
      const element = event.target.closest?.('[data-position]');
      return element ? this.controls[Number(element.dataset.position)] : undefined;
    };
    const { Click, MouseDown } = this.core.Event;
    const { ControlKind } = this.core;
    // A label's press is a mouse-down of any button, its click the primary button's; the second press of a double
    // click is neither, as in the desktop window, so a player who double-clicks a cell is not charged for the cell
    // just filled. Which press is the second of a double click is the desktop toolkit's rule, kept by the core (the
    // browser's own count of clicks has another time limit), for the mouse and for taps alike. A click with no press
    // before it (the keyboard, a screen reader) is a press and a click.
    const doubleClicks = new this.core.DoubleClicks();
    let pressCounts = false;
    const handlers = {};
    handlers.mousedown = (event) => {
      // Every press of the window counts for the rule, as the desktop's toolkit counts them, on any control.
      const second = doubleClicks.isSecondPress(event.timeStamp, event.screenX, event.screenY, event.button);
      const control = controlOf(event);
      if (control?.kind !== ControlKind.Label.value) return;
      pressCounts = !second;
      if (pressCounts) this.send(MouseDown, control.position);
    };
    handlers.click = (event) => {
      const control = controlOf(event);
      if (control?.kind === ControlKind.Label.value) {
        if (event.detail === 0) {
          this.send(MouseDown, control.position);
          this.send(Click, control.position);
        } else if (pressCounts) {
          this.send(Click, control.position);
        }
      } else if (control?.kind === ControlKind.Button.value) {
        this.send(Click, control.position);
      }
    };
    handlers.contextmenu = (event) => {
      if (controlOf(event)?.kind === ControlKind.Label.value) event.preventDefault();
    };
    // Typing changes only the model's text; no handler runs on it.
    handlers.input = (event) => {
      const control = controlOf(event);
      if (control?.kind === ControlKind.TextBox.value) this.game.type(control.position, event.target.value);
    };
    // The keys of the desktop window, with its rules from the core: the arrows, Home and End move within the board
    // and the tiles, Space and Enter press the member that has the focus as a click does, and a digit presses the
    // tile in its place from anywhere but a text box. A key held down presses once.
    handlers.keydown = (event) => {
      if (event.altKey || event.metaKey || event.defaultPrevented) return;
      const control = controlOf(event);
      const member = control !== undefined && ('cell' in control || 'tile' in control);
      const move = member ? this.moveOf(event) : undefined;
      if (move !== undefined) {
        event.preventDefault();
        if ('cell' in control) this.rove(this.cells, this.core.cellAfter(control.cell, move));
        else this.rove(this.tiles, this.core.tileAfter(control.tile, move));
      } else if (member && (event.key === ' ' || event.key === 'Enter')) {
        event.preventDefault();
        if (event.repeat) return;
        if ('cell' in control) this.afterKey(this.game.pressPlayCell(control.cell));
        else this.afterKey(this.game.pressTile(control.tile));
      } else if (!event.ctrlKey && [...event.key].length === 1 && !this.isTextEntry(event.target)) {
        const tile = this.core.tileOfDigit(event.key.codePointAt(0));
        if (tile < 0) return;
        event.preventDefault();
        if (!event.repeat) this.afterKey(this.game.pressTile(tile));
      }
    };
    // A member of a group focused by any means (a click, a screen reader) is the one Tab comes back to. The first
    // time the board takes the focus, its cell tells the keys after what it holds, as the desktop's does.
    handlers.focusin = (event) => {
      const control = controlOf(event);
      if (control !== undefined && 'cell' in control) {
        this.makeCurrent(this.cells, control.cell);
        if (!this.keysTold) {
          // The cell where Tab enters the board says the keys until the board has had the focus, and as it loses it.
          this.keysTold = true;
          const entry = this.boardEntry;
          const told = () => this.describe(entry, this.spoken[entry]);
          if (control.position === entry) event.target.addEventListener('focusout', told, { once: true });
          else told();
        }
      }
      if (control !== undefined && 'tile' in control) this.makeCurrent(this.tiles, control.tile);
    };
    for (const event of this.takeEarlyEvents()) handlers[event.type]?.(event);
    for (const [type, handler] of Object.entries(handlers)) {
      (type === 'keydown' ? document : form).addEventListener(type, handler);
    }
  }

  isTextEntry(element) {
    return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement || element?.isContentEditable;
  }

  // The core's move for a key, or undefined for a key that moves nothing.
  moveOf(event) {
    const { MoveKey } = this.core;
    switch (event.key) {
      case 'ArrowLeft': return MoveKey.Left;
      case 'ArrowRight': return MoveKey.Right;
      case 'ArrowUp': return MoveKey.Up;
      case 'ArrowDown': return MoveKey.Down;
      case 'Home': return event.ctrlKey ? MoveKey.FirstCell : MoveKey.RowStart;
      case 'End': return event.ctrlKey ? MoveKey.LastCell : MoveKey.RowEnd;
      default: return undefined;
    }
  }

  afterKey(handled) {
    if (handled) this.sync();
  }

  // Moves the focus to member k of a group, which becomes its one stop.
  rove(members, k) {
    this.makeCurrent(members, k);
    members[k].focus();
  }

  makeCurrent(members, k) {
    for (const element of members) element.tabIndex = element === members[k] ? 0 : -1;
  }

  create(control) {
    const { Alignment, ControlKind } = this.core;
    let element;
    const align = { [Alignment.Left.value]: 'left', [Alignment.Right.value]: 'right',
      [Alignment.Centre.value]: 'center' }[control.alignment];
    switch (control.kind) {
      case ControlKind.Label.value:
        element = document.createElement('div');
        element.className = control.border ? 'control label bordered' : 'control label';
        // Laid out in lines once the element is in the page.
        element.textContent = control.caption;
        break;
      case ControlKind.Button.value:
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'control';
        element.textContent = control.caption;
        break;
      case ControlKind.TextBox.value:
        element = document.createElement('input');
        element.type = 'text';
        element.className = 'control';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.value = control.caption;
        break;
      case ControlKind.Picture.value:
        element = document.createElement('div');
        element.className = 'control picture';
        break;
      default:
        return null;
    }
    element.id = control.id;
    element.dataset.position = control.position;
    // Its region, where the window's regions stand one under another on a narrow portrait screen.
    if (control.region >= 0) element.dataset.region = control.region;
    // What a printed worksheet keeps (print.css).
    if (control.worksheet) element.dataset.worksheet = '';
    const { left, top, width, height } = control.place;
    const size = control.font.pixels;
    // One style text rather than a property at a time: the window has a few hundred controls to lay out at once.
    element.style.cssText = [
      `left:${left}px;top:${top}px;width:${width}px;height:${height}px`,
      // Lines one em apart, as the desktop window sets its captions.
      `font-family:${control.font.family};font-size:${size}px;line-height:${size}px`,
      `font-weight:${control.font.bold ? 'bold' : 'normal'};font-style:${control.font.italic ? 'italic' : 'normal'}`,
      // A button centres its caption whatever the table says, as the desktop's buttons do.
      control.kind === ControlKind.Button.value ? '' : `text-align:${align}`,
      control.foreColour !== null ? `color:${control.foreColour}` : '',
      control.backColour !== null ? `background-color:${control.backColour}` : '',
      // Drawn in the window's order, whatever the order of the elements.
      `z-index:${control.position}`,
      control.region >= 0 ? stackedStyle(control.place, control.region, this.win.regions) : '',
    ].join(';');
    // Only a control in the tab order takes the focus; a group's members are given theirs as they are arranged.
    if (control.tabStop >= 0 && control.kind === ControlKind.Label.value) element.tabIndex = 0;
    if (control.tabStop < 0 && control.kind !== ControlKind.Label.value && control.kind !== ControlKind.Picture.value) {
      element.tabIndex = -1;
    }
    element.hidden = !control.visible;
    return element;
  }

  send(event, position) {
    if (this.game.send(event, position)) this.sync();
  }

  // Brings the elements of the controls that changed up to date, unless they are `drawn` so already, then sounds
  // the beeps.
  sync(drawn = false) {
    const { ControlKind } = this.core;
    const { controls, beeps, announcement } = this.game.changes();
    // A problem laid out or the answer view switched changes the whole board: screen readers are not offered it while
    // its cells change, and are offered it again whole, so that they are told of one new board rather than of each
    // cell coming and going, and say what the window says at once.
    const onBoard = controls.filter((change) => this.board.contains(this.elements[change.position])).length;
    const putBack = !drawn && onBoard > 1 ? this.unheardWhileChanging(this.board) : () => {};
    for (const change of controls) {
      const control = this.controls[change.position];
      const element = this.elements[change.position];
      if (control.kind === ControlKind.Timer.value) {
        if ('interval' in change) this.restartTimer(change.interval);
        continue;
      }
      if (drawn) continue;
      if ('caption' in change) this.showCaption(control, element, change.caption);
      if ('visible' in change) {
        element.hidden = !change.visible;
        if (change.visible && this.unlaid.delete(control.position)) {
          drawLabelCaption(this.game, control, element, element.textContent);
        }
      }
      if ('backColour' in change) {
        element.style.backgroundColor = change.backColour ?? '';
      }
      this.describe(change.position, change.spoken);
    }
    putBack();
    if (announcement !== '') this.announce(announcement);
    for (let k = 0; k < beeps; ++k) this.beep(k);
  }

  // Hides `element` from screen readers while it changes; the function returned offers it again in the next turn,
  // once the accessibility tree has taken the hidden one (within the same turn it would see only each change). Not
  // while it holds the focus, which a screen reader must keep.
  unheardWhileChanging(element) {
    if (element.contains(document.activeElement)) return () => {};
    element.setAttribute('aria-hidden', 'true');
    return () => nextTurn().then(() => element.removeAttribute('aria-hidden'));
  }

  // A caption as the core lays it out in lines from the page's own measures; a button's is one line as it stands.
  showCaption(control, element, caption) {
    const { ControlKind } = this.core;
    if (control.kind === ControlKind.Label.value) {
      askForFaces(control, caption);
      if (element.hidden) {
        element.textContent = caption;
        this.unlaid.add(control.position);
      } else {
        drawLabelCaption(this.game, control, element, caption);
      }
    } else if (control.kind === ControlKind.TextBox.value) {
      askForFaces(control, caption);
      setBoxText(this.game, control, element, caption);
    } else {
      element.textContent = caption;
    }
  }

  // Every label's caption laid out again, as its element shows it, or only those that `needed` says, a hidden one
  // when it is shown; and with `boxes` every box's text, or those `needed` says.
  drawCaptions(boxes, needed = () => true) {
    for (const control of this.controls) this.drawCaption(control, boxes, needed);
  }

  // drawCaptions(true, needed) in turns of a few milliseconds each.
  async drawCaptionsInTurns(needed = () => true) {
    const step = takeTurns();
    for (const control of this.controls) {
      await step();
      this.drawCaption(control, true, needed);
    }
  }

  // One control's part of drawCaptions.
  drawCaption(control, boxes, needed) {
    const { ControlKind } = this.core;
    const element = this.elements[control.position];
    if (element === null) return;
    if (control.kind === ControlKind.Label.value) {
      if (!needed(control, element.textContent)) return;
      if (element.hidden) this.unlaid.add(control.position);
      else drawLabelCaption(this.game, control, element, element.textContent);
    } else if (control.kind === ControlKind.TextBox.value && boxes && needed(control, element.value)) {
      setBoxText(this.game, control, element, element.value);
    }
  }

  // Each announcement goes in as a new line in place of the last, so that the same words said again are heard
  // again: a screen reader reads what is added to the region.
  announce(words) {
    const line = document.createElement('div');
    line.textContent = words;
    this.announcer.replaceChildren(line);
  }

  // Setting the interval restarts the timer, even at the same value; 0 stops it.
  restartTimer(interval) {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    if (interval > 0) {
      this.timer = setInterval(() => this.send(this.core.Event.Tick, this.timerPosition), interval);
    }
  }

  // Roles for the page's elements by the role the core gives each control; the names and what each holds are the
  // core's, as the desktop window says them, its names whole (a caption's spaces for the eye left out). A control
  // that one shown above it covers whole (the explanation over the how-to panel) is not offered to a screen reader: a
  // sighted player cannot see it either.
  describe(position, spoken) {
    const { ControlRole } = this.core;
    const { role, tile } = this.controls[position];
    const element = this.elements[position];
    this.spoken[position] = spoken;
    switch (role) {
      case ControlRole.PlayCell.value:
        // A button named by its place that says what it holds, "3行5列", "空き", as the desktop's cell; the keys
        // after it where the board first takes the focus.
        element.setAttribute('role', 'button');
        element.setAttribute('aria-label', spoken.name);
        element.setAttribute('aria-description',
          position === this.boardEntry && !this.keysTold ? `${spoken.content} ${this.win.keysHelp}` : spoken.content);
        break;
      case ControlRole.Tile.value:
        // Its digit presses it from anywhere in the window.
        element.setAttribute('role', 'radio');
        element.setAttribute('aria-label', spoken.name);
        element.setAttribute('aria-checked', spoken.chosen ? 'true' : 'false');
        element.setAttribute('aria-keyshortcuts', this.digitOf(tile));
        break;
      case ControlRole.AnswerCell.value:
      case ControlRole.MessagePanel.value:
      case ControlRole.NotePanel.value:
      case ControlRole.ChosenSymbol.value:
        element.setAttribute('role', 'note');
        element.setAttribute('aria-label', spoken.name);
        if (role === ControlRole.ChosenSymbol.value || role === ControlRole.AnswerCell.value) element.setAttribute('aria-description', spoken.content);
        break;
      case ControlRole.TextBox.value:
      case ControlRole.Button.value:
        element.setAttribute('aria-label', spoken.name);
        // What a button's caption leaves unsaid (▲▼△▽) is its description.
        if (spoken.description !== '') element.setAttribute('aria-description', spoken.description);
        else element.removeAttribute('aria-description');
        break;
      case ControlRole.Separator.value:
        // The block separators are drawing only.
        element.setAttribute('aria-hidden', 'true');
        return;
      default:
        break;
    }
    if (spoken.covered) element.setAttribute('aria-hidden', 'true');
    else element.removeAttribute('aria-hidden');
  }

  // The digit key that presses tile k, by the core's rule.
  digitOf(k) {
    return [...'123456789'].find((digit) => this.core.tileOfDigit(digit.codePointAt(0)) === k) ?? '';
  }

  // The system beep: a short tone, one for each beep the core sounded, each one also announced to whoever listens
  // for the page's own 'beep' event.
  beep(k) {
    this.form.dispatchEvent(new CustomEvent('beep'));
    try {
      this.audio ??= new AudioContext();
      const start = this.audio.currentTime + 0.15 * k;
      const tone = this.audio.createOscillator();
      const level = this.audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      level.gain.setValueAtTime(0.08, start);
      level.gain.exponentialRampToValueAtTime(0.001, start + 0.12);
      tone.connect(level).connect(this.audio.destination);
      tone.start(start);
      tone.stop(start + 0.12);
    } catch {
      // No sound device: the game goes on silently, as the desktop one does without a sound server.
    }
  }

  // The window's captions laid out once the faces of its start-up captions are ready, so its first frame is drawn in
  // them; a face no caption uses yet (the brush face of the board) is not preloaded, and is loaded after the first
  // frame.
  async layOutShown() {
    const faces = this.controls.filter((c) => c.visible && c.caption !== '' && this.elements[c.position] !== null);
    await Promise.all(
      faces.map((c) => {
        const style = this.elements[c.position].style;
        return document.fonts.load(`${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`, c.caption).catch(() => []);
      }),
    );
    forgetMeasures();
    await this.drawCaptionsInTurns();
    // What was measured of the window's captions, which a page drawn from this one carries (the build's).
    this.form.dataset.measures = await this.shownMeasures();
  }

  // What this engine measures of the captions and box texts the window shows (captions.js, measuresOf).
  shownMeasures() {
    const { ControlKind } = this.core;
    const textOf = (control) => {
      const element = this.elements[control.position];
      if (element === null || element.hidden) return '';
      if (control.kind === ControlKind.Label.value) return element.textContent;
      return control.kind === ControlKind.TextBox.value ? element.value : '';
    };
    const shown = this.controls.map((control) => ({ control, text: textOf(control) }));
    return measuresOf(shown.filter(({ text }) => text !== ''));
  }

  // A window drawn into the page was laid out with what the page's font files say of its faces at build time. Where
  // this engine measures a face otherwise (another baseline, whole-pixel advances, a slanted face's advances), the
  // captions and box texts in that face are laid out again with its own measures, in turns, so that the window is the
  // one this engine's view makes itself.
  async measureAsDrawn() {
    const byFont = (measures) => new Map(JSON.parse(measures).map(([font, ...m]) => [font, JSON.stringify(m)]));
    const drawnWith = byFont(this.form.dataset.measures);
    delete this.form.dataset.measures;
    const own = byFont(await this.shownMeasures());
    const differ = new Set([...own].filter(([font, m]) => drawnWith.get(font) !== m).map(([font]) => font));
    if (differ.size > 0) await this.drawCaptionsInTurns((control) => differ.has(fontOf(control)));
  }

  // The window in play: the focus where it rests at start-up, the rest of the faces ready for the first press, the
  // address's link followed, the site kept for use offline, and the page marked live.
  async start() {
    // At start-up the focus rests on 問題セット, unless the player has put it somewhere already; on a phone it stands
    // below the board, and the page stays at its top, where the first frame showed it. Its outline shows once the
    // player uses the keyboard, as on the desktop, which draws none at start-up.
    if (document.activeElement === document.body || document.activeElement === null) {
      this.elements[this.firstFocus]?.focus({ preventScroll: true, focusVisible: false });
    }
    // The faces the first frame does not draw (the rest of the game's characters, the brush face of the board, the
    // slices a typed word may need) are loaded at the player's first press of a key or a pointer, ahead of what it may
    // show; decoding them and setting the window's text again in them would otherwise keep a phone busy just as the
    // player starts. A character drawn before then has its face fetched by the browser itself.
    const loadTheRest = () => {
      window.removeEventListener('pointerdown', loadTheRest, true);
      window.removeEventListener('keydown', loadTheRest, true);
      void restOfFaces();
    };
    window.addEventListener('pointerdown', loadTheRest, true);
    window.addEventListener('keydown', loadTheRest, true);
    await followLinks(this, restOfFaces);
    this.listen();
    workOffline();
    this.form.dataset.live = '';
  }
}

// The faces beyond the first frame's: the style sheets' own, and the slices of each face's rest (fonts-rest.js), which
// the browser fetches only for a character that falls in one. Once, however often asked.
let rest;
function restOfFaces() {
  rest ??= (async () => {
    for (const face of styleSheetFaces()) face.load().catch(() => {});
    await import('./fonts-rest.js').catch(() => {});
  })();
  return rest;
}

// How many controls the core describes in one turn of the start-up.
const controlsPerTurn = 10;

// The faces the style sheets declare: those of the set that come first, as a document's font set lists the style
// sheets' faces before any a script adds.
function styleSheetFaces() {
  let declared = 0;
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) if (rule instanceof CSSFontFaceRule) ++declared;
  }
  return [...document.fonts].slice(0, declared);
}

// The core compiled from the one fetch of its file (`coreFile` answers it), once it has all come: compiled as it
// streams in, its code is read on the page's own thread, a long task on a phone; compiled whole, on another.
function instantiateCore(coreFile, imports, receive) {
  coreFile()
    .then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then(({ instance, module }) => receive(instance, module));
  return {};
}

// The view over the core's window, described by the core in turns: each of these steps keeps a phone busy for some
// tens of milliseconds.
async function describedView(coreFile, form, takeEarlyEvents) {
  const core = await createPorumea({ instantiateWasm: (imports, receive) => instantiateCore(coreFile, imports, receive) });
  await nextTurn();
  const game = new core.Game();
  await nextTurn();
  const win = game.window();
  const controls = [];
  for (let first = 0; first < game.controlCount(); first += controlsPerTurn) {
    await nextTurn();
    controls.push(...game.controlsFrom(first, controlsPerTurn));
  }
  const view = new View(core, game, win, controls, form, takeEarlyEvents);
  await nextTurn();
  return view;
}

// The window made from nothing into the empty `form`, as it stands after its Load with its captions laid out, still
// hidden: the page's own start when it comes without its window, and the build's first frame (make_first_frame.mjs,
// under node, with the font files' measures), which is so the window this view makes.
export async function makeWindow(coreFile, form, takeEarlyEvents = () => []) {
  const view = await describedView(coreFile, form, takeEarlyEvents);
  await view.build();
  view.load(false);
  await nextTurn();
  await view.layOutShown();
  return view;
}

// The game started on the page (start.js): the view over the page's window, which takes over the elements the page
// came with, drawn as they stand after Load (the build draws them so), or makes them and shows the window once its
// captions are laid out; then the window in play.
export async function startView(form, coreFile, takeEarlyEvents) {
  let view;
  if (form.dataset.firstFrame !== undefined) {
    view = await describedView(coreFile, form, takeEarlyEvents);
    view.adopt();
    await nextTurn();
    view.load(true);
    await nextTurn();
    await view.measureAsDrawn();
  } else {
    view = await makeWindow(coreFile, form, takeEarlyEvents);
    form.hidden = false;
  }
  await view.start();
}
